/*
 * Connects Qt's input-method protocol to the framework's InputHandler. Events become replace and
 * mark calls, and queries are answered from the handler's selection, composition, text and bounds.
 * Positions are UTF-16 offsets, and a selection's reversed flag decides which end is the cursor
 * and which is the anchor.
 */
#include "ui/qt/input_method.hpp"

#include "ui/qt_text/qt_string.hpp"

#include <QRectF>
#include <QString>
#include <algorithm>
#include <limits>

namespace tavlo::ui::qt {

namespace {

// An end beyond any real text, used to ask text_for_range for everything from a point onward.
constexpr size_t whole_text = std::numeric_limits<size_t>::max() / 2;

// The cursor of the selection: its moving end.
size_t cursor_of(const Utf16Selection& s) {
    return s.reversed ? s.range.start : s.range.end;
}

// The fixed end of the selection, opposite to cursor_of.
size_t anchor_of(const Utf16Selection& s) {
    return s.reversed ? s.range.end : s.range.start;
}

} // namespace

void apply_input_method_event(InputHandler& handler, const QInputMethodEvent& event, Window& window,
                              App& app) {
    // The composition is read before anything changes, because the commit below replaces it and
    // the last step needs to know whether one existed.
    std::optional<Utf16Range> marked = handler.marked_text_range(window, app);
    std::string commit = event.commitString().toStdString();
    std::string preedit = event.preeditString().toStdString();

    // A replacement counts from the cursor, or from the start of the composition while there is one.
    std::optional<Utf16Range> range;
    // A range is made only when the event gives a length or a start offset. With the cursor at 10,
    // start -2 and length 3, the range is 8 to 11; a start below 0 is clamped to 0, and a negative
    // length to 0.
    if (event.replacementLength() > 0 || event.replacementStart() != 0) {
        size_t base = 0;
        if (marked)
            base = marked->start;
        else if (auto sel = handler.selected_text_range(false, window, app))
            base = cursor_of(*sel);
        long long start = static_cast<long long>(base) + event.replacementStart();
        start = std::max(0LL, start);
        range = Utf16Range{static_cast<size_t>(start),
                           static_cast<size_t>(start) +
                               static_cast<size_t>(std::max(0, event.replacementLength()))};
    }

    // The commit replaces the composition, so marked is reset and the final step does not remove
    // it a second time.
    if (!commit.empty() || range) {
        handler.replace_text_in_range(range, commit, window, app);
        marked.reset();
    }

    if (!preedit.empty()) {
        // The pre-edit cursor, counted from the start of the pre-edit text.
        std::optional<Utf16Range> selection;
        // If several Cursor attributes appear, the last one wins; a negative start becomes 0.
        for (const auto& attr : event.attributes())
            if (attr.type == QInputMethodEvent::Cursor) {
                size_t at = static_cast<size_t>(std::max(0, attr.start));
                selection = Utf16Range{at, at};
            }
        handler.replace_and_mark_text_in_range(std::nullopt, preedit, selection, window, app);
        // Returning keeps the new composition from being removed by the step below.
        return;
    }
    // Neither commit nor pre-edit while composing: empty marked text removes the composition.
    if (marked)
        handler.replace_and_mark_text_in_range(std::nullopt, "", std::nullopt, window, app);
}

QVariant answer_input_method_query(InputHandler& handler, Qt::InputMethodQuery query,
                                   const QVariant& argument, Window& window, App& app) {
    switch (query) {
    case Qt::ImEnabled:
        return handler.accepts_text_input(window, app);
    case Qt::ImHints:
        return static_cast<int>(Qt::ImhNone);
    case Qt::ImCursorPosition: {
        // Only a QPointF argument asks for the index under a point, and -1 tells Qt that nothing
        // lies there. Any other argument gets the cursor position.
        if (argument.canConvert<QPointF>() && argument.typeId() == QMetaType::QPointF) {
            QPointF p = argument.toPointF();
            auto index = handler.character_index_for_point(
                {static_cast<float>(p.x()), static_cast<float>(p.y())}, window, app);
            return index ? QVariant(static_cast<int>(*index)) : QVariant(-1);
        }
        auto sel = handler.selected_text_range(false, window, app);
        return sel ? static_cast<int>(cursor_of(*sel)) : 0;
    }
    case Qt::ImAnchorPosition: {
        auto sel = handler.selected_text_range(false, window, app);
        return sel ? static_cast<int>(anchor_of(*sel)) : 0;
    }
    case Qt::ImSurroundingText: {
        std::optional<Utf16Range> adjusted;
        auto text = handler.text_for_range({0, whole_text}, adjusted, window, app);
        return qt_string(text.value_or(""));
    }
    case Qt::ImCurrentSelection: {
        auto sel = handler.selected_text_range(false, window, app);
        if (!sel || sel->range.start == sel->range.end)
            return QString();
        std::optional<Utf16Range> adjusted;
        return qt_string(handler.text_for_range(sel->range, adjusted, window, app).value_or(""));
    }
    case Qt::ImTextBeforeCursor:
    case Qt::ImTextAfterCursor: {
        auto sel = handler.selected_text_range(false, window, app);
        size_t cursor = sel ? cursor_of(*sel) : 0;
        Utf16Range r =
            query == Qt::ImTextBeforeCursor ? Utf16Range{0, cursor} : Utf16Range{cursor, whole_text};
        std::optional<Utf16Range> adjusted;
        return qt_string(handler.text_for_range(r, adjusted, window, app).value_or(""));
    }
    case Qt::ImCursorRectangle: {
        // The candidate window goes under the composition, else under the cursor.
        Utf16Range r;
        if (auto marked = handler.marked_text_range(window, app))
            r = *marked;
        else if (auto sel = handler.selected_text_range(false, window, app))
            r = {cursor_of(*sel), cursor_of(*sel)};
        // An empty range at the cursor asks for the caret's bounds; when there are none, Qt gets a
        // null rectangle.
        auto b = handler.bounds_for_range(r, window, app);
        if (!b)
            return QRectF();
        return QRectF(b->origin.x, b->origin.y, b->size.width, b->size.height);
    }
    default:
        // Queries that are not handled get an invalid QVariant.
        return {};
    }
}

} // namespace tavlo::ui::qt
