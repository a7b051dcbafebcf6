/*
 * AnyElement keeps what each pass yields: request_layout stores the layout node, prepaint fetches
 * that node's bounds from the window, and paint reuses those stored bounds.
 */
#include "ui/element.hpp"

#include "ui/view.hpp"
#include "ui/window.hpp"

namespace tavlo::ui {

LayoutId AnyElement::request_layout(Window& window, App& app) {
    m_layout = m_element->request_layout(window, app);
    return m_layout;
}

void AnyElement::prepaint(Window& window, App& app) {
    m_bounds = window.layout_bounds(m_layout);
    m_element->prepaint(m_bounds, window, app);
}

void AnyElement::paint(Window& window, App& app) {
    window.enter_element();
    m_element->paint(m_bounds, window, app);
    window.leave_element();
}

LayoutId ViewElement::request_layout(Window& window, App& app) {
    // The view renders a fresh element on each layout pass, and it is kept so the later passes run
    // on it.
    m_element = m_view.render(window, app);
    return m_element.request_layout(window, app);
}

} // namespace tavlo::ui
