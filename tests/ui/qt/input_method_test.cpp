/*
 * Tests how Qt input method events and queries are translated into calls on an InputHandler.
 * RecordingHandler keeps a text, a selection and a marked range, and logs each edit request as a
 * string. It answers geometry with a fixed layout: 7 pixels per offset, starting at x = 10.
 * Because the layout is fixed, each test can compare the logged calls and queried values against
 * exact expectations. The fixture opens a window with an empty view because every handler call
 * needs a Window and an App.
 */
#include "ui/div.hpp"
#include "ui/qt/input_method.hpp"
#include "ui/test/test_platform.hpp"

#include <QPointF>
#include <QRectF>
#include <gtest/gtest.h>

namespace tavlo::ui::qt {
namespace {

// A handler over a plain ASCII text with a composition, recording the edits it is asked for.
class RecordingHandler : public InputHandler {
public:
    std::string text = "ab";
    // The caret sits at the end of "ab". The bool marks a reversed selection; when it is true, as
    // in the queries test, the cursor is reported at the range start.
    Utf16Selection selection{{2, 2}, false};
    std::optional<Utf16Range> marked;
    std::vector<std::string> calls;

    static std::string range_text(std::optional<Utf16Range> r) {
        return r ? std::to_string(r->start) + ".." + std::to_string(r->end) : "none";
    }

    std::optional<Utf16Selection> selected_text_range(bool, Window&, App&) override { return selection; }
    std::optional<Utf16Range> marked_text_range(Window&, App&) override { return marked; }
    std::optional<std::string> text_for_range(Utf16Range range, std::optional<Utf16Range>& adjusted, Window&,
                                              App&) override {
        // Only the end is clamped to the text, and the clamped range is reported back through
        // adjusted.
        size_t end = std::min(range.end, text.size());
        adjusted = Utf16Range{range.start, end};
        return text.substr(range.start, end - range.start);
    }
    // Committing drops the composition, so the next mark starts afresh.
    void replace_text_in_range(std::optional<Utf16Range> range, std::string_view t, Window&, App&) override {
        calls.push_back("replace " + range_text(range) + " " + std::string(t));
        marked.reset();
    }
    void replace_and_mark_text_in_range(std::optional<Utf16Range> range, std::string_view t,
                                        std::optional<Utf16Range> sel, Window&, App&) override {
        calls.push_back("mark " + range_text(range) + " " + std::string(t) + " " + range_text(sel));
        // An empty string ends the composition. Otherwise the mark is taken to start at offset 2
        // and span t.size().
        marked = t.empty() ? std::nullopt : std::optional<Utf16Range>(Utf16Range{2, 2 + t.size()});
    }
    void unmark_text(Window&, App&) override { calls.push_back("unmark"); }
    // For example, range 1..1 gives (17, 5, 0, 20) and range 1..4 gives (17, 5, 21, 20), the
    // rectangles the queries test expects.
    std::optional<Bounds> bounds_for_range(Utf16Range range, Window&, App&) override {
        return Bounds{{10.0f + 7.0f * static_cast<float>(range.start), 5},
                      {7.0f * static_cast<float>(range.end - range.start), 20}};
    }
    // This inverts bounds_for_range: x = 31 gives (31 - 10) / 7 = 3. A point left of x = 10 has no
    // index, which Qt receives as -1.
    std::optional<size_t> character_index_for_point(Point p, Window&, App&) override {
        if (p.x < 10)
            return std::nullopt;
        return static_cast<size_t>((p.x - 10) / 7);
    }
    bool accepts_text_input(Window&, App&) override { return true; }
};

class InputMethod : public ::testing::Test {
protected:
    test::TestAppContext cx;
    test::TestWindow window = cx.open_window([](Window&, App& app) {
        struct Empty {
            AnyElement render(Window&, Context<Empty>&) { return AnyElement(div()); }
        };
        return AnyView(app.new_entity<Empty>([](auto&) { return Empty{}; }));
    });
    RecordingHandler handler;

    void send(const QInputMethodEvent& event) {
        apply_input_method_event(handler, event, window.window(), cx.app());
    }
    QVariant query(Qt::InputMethodQuery q, QVariant argument = {}) {
        return answer_input_method_query(handler, q, argument, window.window(), cx.app());
    }
};

// The attribute's start is the caret offset inside the composition text.
QList<QInputMethodEvent::Attribute> cursor_at(int cursor) {
    return {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, cursor, 1)};
}

TEST_F(InputMethod, ACompositionIsMarkedUpdatedAndCommitted) {
    // Each preedit event is reported as a mark with no replacement range and an empty selection at
    // the attribute's cursor. The commit becomes a single replace.
    send(QInputMethodEvent(QString::fromUtf8("か"), cursor_at(1)));
    send(QInputMethodEvent(QString::fromUtf8("かな"), cursor_at(2)));
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("仮名"));
    send(commit);
    EXPECT_EQ(handler.calls,
              (std::vector<std::string>{"mark none か 1..1", "mark none かな 2..2", "replace none 仮名"}));
}

TEST_F(InputMethod, AnEmptyEventRemovesTheCompositionAndOnlyThen) {
    // With no composition active, an empty event must make no call. After a composition exists,
    // the same event clears the mark with empty text and no selection.
    send(QInputMethodEvent());
    EXPECT_TRUE(handler.calls.empty());
    send(QInputMethodEvent("k", cursor_at(1)));
    send(QInputMethodEvent());
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"mark none k 1..1", "mark none  none"}));
}

TEST_F(InputMethod, CommitWithANewCompositionAndAReplacementRange) {
    QInputMethodEvent e(QString("x"), {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, 0, 1)});
    e.setCommitString("Y", -1, 1); // replaces the character before the cursor (2)
    send(e);
    // The commit is applied before the new composition is marked. Start -1 relative to caret 2
    // gives the range 1..2.
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"replace 1..2 Y", "mark none x 0..0"}));
}

TEST_F(InputMethod, QueriesAreAnsweredFromTheHandler) {
    handler.text = "hello";
    handler.selection = {{1, 3}, true};
    EXPECT_TRUE(query(Qt::ImEnabled).toBool());
    EXPECT_EQ(query(Qt::ImCursorPosition).toInt(), 1); // the moving end of a reversed selection
    EXPECT_EQ(query(Qt::ImAnchorPosition).toInt(), 3);
    EXPECT_EQ(query(Qt::ImSurroundingText).toString(), "hello");
    EXPECT_EQ(query(Qt::ImCurrentSelection).toString(), "el");
    EXPECT_EQ(query(Qt::ImTextBeforeCursor).toString(), "h");
    // With nothing marked, the rectangle is the zero-width caret at offset 1: x = 10 + 7 * 1 = 17.
    EXPECT_EQ(query(Qt::ImCursorRectangle).toRectF(), QRectF(17, 5, 0, 20));
    handler.marked = Utf16Range{1, 4};
    // With a composition, the rectangle covers the marked range instead: width 3 * 7 = 21.
    EXPECT_EQ(query(Qt::ImCursorRectangle).toRectF(), QRectF(17, 5, 21, 20));
    // A point argument turns the cursor query into a hit test through character_index_for_point.
    EXPECT_EQ(query(Qt::ImCursorPosition, QPointF(31, 8)).toInt(), 3);
    EXPECT_EQ(query(Qt::ImCursorPosition, QPointF(2, 8)).toInt(), -1);
}

} // namespace
} // namespace tavlo::ui::qt
