// Japanese texts of both programs.

#include "catalog/instances.hpp"

#include <fmt/format.h>

namespace tavlo::catalog {

using namespace fmt::literals;

// Defines the Japanese GUI record that the header declares as extern const; constexpr at namespace
// scope makes it const, and the earlier extern declaration gives it external linkage so other
// catalog sources can refer to it. Designated initializers must follow the member order of
// GuiTexts. Each formatter is a captureless lambda that builds its text with fmt named arguments,
// so every {name} placeholder needs a matching "name"_a argument. Japanese has no plural forms, so
// the plural helper from the header is never used here and counts go straight into the text.
constexpr GuiTexts ja_gui{
    .choose_left_file = "左のファイルを選ぶか、ここにドロップ",
    .choose_right_file = "右のファイルを選ぶか、ここにドロップ",
    .choose_left_folder = "左のフォルダを選ぶか、ここにドロップ",
    .choose_right_folder = "右のフォルダを選ぶか、ここにドロップ",
    .open_left_file = "左のファイルを開く",
    .open_right_file = "右のファイルを開く",
    .open_left_folder = "左のフォルダを開く",
    .open_right_folder = "右のフォルダを開く",
    .exclude_placeholder = "例: target, node_modules, *.log",
    .could_not_read_file =
        [](std::string_view name, std::string_view reason) {
            // Formats the file name and the failure reason into one sentence, for example "a.txt"
            // and "見つかりません" give "a.txt を読み込めませんでした: 見つかりません"; could_not_read_entry below uses the
            // same wording.
            return fmt::format("{name} を読み込めませんでした: {reason}", "name"_a = name,
                               "reason"_a = reason);
        },
    .opened_as_binary = "バイナリ ファイルなので、バイナリの比較で開きました。",
    .clipboard_name = "クリップボード",
    .clipboard_read_failed = "クリップボードのテキストを読めませんでした",
    .sample_left_name = "サンプル (変更前).txt",
    .sample_right_name = "サンプル (変更後).txt",
    .opened_from_folder =
        [](std::string_view name) {
            // Only the entry name is inserted; the rest of the sentence points the user back to
            // the folder tab, whose label is the tab_folder text below.
            return fmt::format("フォルダの {name} を開きました。「フォルダ」タブで一覧に戻れます。",
                               "name"_a = name);
        },
    .tab_text = "テキスト",
    .tab_binary = "バイナリ",
    .tab_folder = "フォルダ",
    .swap_label = "入れ替え",
    .swap_tooltip = "左右を入れ替え",
    .prev_label = "前の差分",
    .prev_tooltip = "前の差分 (Alt+↑ / F7)",
    .next_label = "次の差分",
    .next_tooltip = "次の差分 (Alt+↓ / F8)",
    .collapse_label = "変更のない行を隠す",
    .collapse_tooltip =
        [](std::size_t context) {
            // The number of context lines is given by the caller rather than written into the
            // text, so the tooltip stays correct if that number changes; with 3 the middle reads
            // "違いの前後 3 行だけを表示する".
            return fmt::format("変更のない行を隠し、違いの前後 {context} 行だけを表示する",
                               "context"_a = context);
        },
    .refresh_label = "比較し直す",
    .refresh_tooltip = "フォルダの中をもう一度比べる (F5)",
    .only_label = "違いだけ",
    .only_tooltip = "違いのある項目だけを表示する",
    .ignore_ws_label = "空白を無視",
    .ignore_ws_tooltip = "空白の有無・数・種類の違いを無視する",
    .ignore_case_label = "大文字小文字を無視",
    .ignore_case_tooltip = "大文字と小文字の違いを無視する",
    .open_label = "開く",
    .open_file_tooltip = "ファイルを開く",
    .open_folder_tooltip = "フォルダを開く",
    .paste_label = "貼り付け",
    .paste_tooltip = "クリップボードのテキストを使う",
    .side_summary =
        [](std::string_view encoding, std::string_view line_ending, std::size_t lines) {
            // Joins encoding, line ending and line count with middle dots, for example "UTF-8 · LF
            // · 120 行"; no_final_newline_suffix starts with the same " · " separator so it can be
            // appended to this result.
            return fmt::format("{encoding} · {line_ending} · {lines} 行", "encoding"_a = encoding,
                               "line_ending"_a = line_ending, "lines"_a = lines);
        },
    .no_final_newline_suffix = " · 末尾の改行なし",
    .close_tooltip = "閉じる",
    .exclude_label = "比べない名前",
    .exclude_hint = "* と ? が使えます。, で区切ります",
    .difference_position =
        [](std::size_t index, std::size_t total) {
            // Index and total are printed exactly as passed, so with index 2 and total 5 the text
            // is "差分 2 / 5"; this formatter adds no offset to the index.
            return fmt::format("差分 {index} / {total}", "index"_a = index, "total"_a = total);
        },
    .lines_changed = [](std::size_t count) { return fmt::format("変更 {count} 行", "count"_a = count); },
    .lines_removed = [](std::size_t count) { return fmt::format("削除 {count} 行", "count"_a = count); },
    .lines_added = [](std::size_t count) { return fmt::format("追加 {count} 行", "count"_a = count); },
    .other_differences =
        [](std::string_view list) { return fmt::format("そのほかの違い: {list}", "list"_a = list); },
    .list_separator = "・",
    .navigation_hint = "Alt+↑ / Alt+↓ (F7 / F8) で前後の差分へ移動できます",
    .binary_sizes =
        [](std::string_view left, std::string_view right) {
            // Both sizes arrive as finished strings and are only placed beside the 左 and 右 labels,
            // joined by the list separator character.
            return fmt::format("左 {left}・右 {right}", "left"_a = left, "right"_a = right);
        },
    .binary_different =
        [](std::string_view amount) { return fmt::format("違うバイト {amount}", "amount"_a = amount); },
    .binary_first_difference =
        [](std::string_view hex_offset, std::string_view offset) {
            // The literal 0x is written here, so hex_offset is expected as bare hex digits; "1F"
            // and "31" give "最初の違い 0x1F (31)".
            return fmt::format("最初の違い 0x{hex_offset} ({offset})", "hex_offset"_a = hex_offset,
                               "offset"_a = offset);
        },
    .binary_hint = "同じ位置のバイトどうしを比べます",
    .folder_changed_count = [](std::size_t count) { return fmt::format("変更 {count}", "count"_a = count); },
    .folder_added_count = [](std::size_t count) { return fmt::format("追加 {count}", "count"_a = count); },
    .folder_removed_count = [](std::size_t count) { return fmt::format("削除 {count}", "count"_a = count); },
    .folder_other_count =
        [](std::size_t count) { return fmt::format("そのほか {count}", "count"_a = count); },
    .folder_same_count = [](std::size_t count) { return fmt::format("同じ {count}", "count"_a = count); },
    .folder_open_hint = "ファイルをダブルクリックすると、中身を比較します",
    .folder_mode_hint = "2 つのフォルダの中のファイルを比べます",
    .try_sample = "サンプルで試す",
    .text_empty_title = "比較する 2 つのテキストファイルを選んでください",
    .text_empty_hint = "ファイルを 2 つまとめてドロップすると、左右にそれぞれ読み込みます。",
    .no_differences = "違いはありません。",
    .no_differences_ignored = "違いはありません (無視する設定の違いを除く)。",
    .however_these_differ =
        [](std::string_view list) { return fmt::format(" ただし、{list} が違います。", "list"_a = list); },
    .besides_lines_these_differ =
        [](std::string_view list) {
            // The list is one finished string, presumably joined by the caller with
            // list_separator, and is inserted unchanged before "が違います".
            return fmt::format("行の中身のほかに、{list} が違います。", "list"_a = list);
        },
    .binary_empty_title = "比較する 2 つのファイルを選んでください",
    .binary_empty_hint = "画像や実行ファイルなどを、同じ位置のバイトどうしで比べ、16 進で並べて表示します。",
    .binary_identical = "違いはありません。2 つのファイルは同じです。",
    .binary_sizes_differ =
        [](std::string_view left, std::string_view right) {
            // Same inputs as binary_sizes, put into a full sentence; "10 バイト" and "12 バイト" give
            // "大きさが違います (左 10 バイト・右 12 バイト)。".
            return fmt::format("大きさが違います (左 {left}・右 {right})。", "left"_a = left,
                               "right"_a = right);
        },
    .folder_empty_title = "比較する 2 つのフォルダを選んでください",
    .folder_empty_hint = "フォルダを 2 つまとめてドロップすると、左右にそれぞれ読み込みます。",
    .comparing = "比べています…",
    .folders_identical = "違いはありません。2 つのフォルダの中身は同じです。",
    .binary_entry_name =
        [](std::string_view name) { return fmt::format("{name}  (バイナリ)", "name"_a = name); },
    .folded_lines =
        [](std::size_t count) { return fmt::format("⋯ 変更のない {count} 行 ⋯", "count"_a = count); },
    .status_same = "同じ",
    .status_changed = "変更",
    .status_added = "追加",
    .status_removed = "削除",
    .status_type_differs = "種類が違う",
    .status_error = "エラー",
    .left_not_folder =
        [](std::string_view path) {
            // The path is inserted as given, with no quoting, so spaces in it show up unchanged in
            // the message.
            return fmt::format("左の {path} はフォルダではありません", "path"_a = path);
        },
    .right_not_folder =
        [](std::string_view path) {
            // Mirror of left_not_folder; the only difference is 右 in place of 左.
            return fmt::format("右の {path} はフォルダではありません", "path"_a = path);
        },
    .could_not_read_entry =
        [](std::string_view name, std::string_view reason) {
            // Same sentence as could_not_read_file, kept as a separate member so each can be
            // worded differently in other languages.
            return fmt::format("{name} を読み込めませんでした: {reason}", "name"_a = name,
                               "reason"_a = reason);
        },
    .meta_encoding =
        [](std::string_view left, std::string_view right) {
            // The meta formatters share the shape "item (left → right)"; with "UTF-8" and
            // "Shift_JIS" this one gives "文字コード (UTF-8 → Shift_JIS)".
            return fmt::format("文字コード ({left} → {right})", "left"_a = left, "right"_a = right);
        },
    .meta_line_endings =
        [](std::string_view left, std::string_view right) {
            // Same arrow pattern as meta_encoding; the mixed_line_endings text "混在" is a value
            // that can fill either side.
            return fmt::format("改行コード ({left} → {right})", "left"_a = left, "right"_a = right);
        },
    .meta_final_newline =
        [](std::string_view left, std::string_view right) {
            // The yes and no texts below fit here, so a file that loses its final newline reads
            // "末尾の改行 (あり → なし)".
            return fmt::format("末尾の改行 ({left} → {right})", "left"_a = left, "right"_a = right);
        },
    .yes = "あり",
    .no = "なし",
    .utf8_bom_name = "UTF-8 (BOM 付き)",
    .mixed_line_endings = "混在",
    .n_bytes =
        [](std::uint64_t count) {
            // The count is passed through group_digits with a comma before formatting, so the
            // number is inserted as the string that function returns, followed by "バイト".
            return fmt::format("{count} バイト", "count"_a = group_digits(count, ','));
        },
};

// Defines the Japanese command-line record declared extern in the header; the same
// designated-initializer order rule and named-argument rule apply as in ja_gui.
constexpr CliTexts ja_cli{
    .usage_cli =
        "使い方: tavlo-cli [オプション] <左のファイル> <右のファイル>\n"
        "        tavlo-cli -r [オプション] <左のフォルダ> <右のフォルダ>\n"
        "\n"
        "2 つのファイルを比較し、違いを表示します。\n"
        "テキスト ファイルは行単位で比べ、文字コード (UTF-8・UTF-16・Shift_JIS) と改行コードは自動で判定します。\n"
        "バイナリ ファイルは、同じ位置のバイトどうしを比べます。\n"
        "ファイルに - を指定すると、標準入力から読み込みます (片方だけ)。\n"
        "\n"
        "出力の形式:\n"
        "  -u, --unified             unified 形式で表示する (既定)\n"
        "  -y, --side-by-side        左右に並べて表示する\n"
        "      --stat                違いの数だけを表示する\n"
        "  -q, --quiet               何も表示せず、終了コードだけを返す\n"
        "      --hex                 バイナリ ファイルの違う部分を 16 進ダンプで表示する\n"
        "\n"
        "比較の設定:\n"
        "  -w, --ignore-whitespace   空白の違い (有無・数・種類) を無視する\n"
        "  -i, --ignore-case         大文字と小文字を区別しない\n"
        "      --strict              文字コード・改行コード・末尾の改行の違いも違いとする\n"
        "\n"
        "フォルダの比較:\n"
        "  -r, --recursive           2 つのフォルダの中を再帰的に比較する\n"
        "  -x, --exclude <パターン>  比べない名前 (* と ? が使える。何度でも指定できる)\n"
        "\n"
        "表示の設定:\n"
        "  -U, --context <行数>      違いの前後に表示する行数 (既定: 3)\n"
        "  -W, --width <桁数>        左右に並べるときの全体の幅 (既定: 端末の幅)\n"
        "  -L, --label <名前>        見出しに出す名前 (1 つ目が左、2 つ目が右)\n"
        "      --color <いつ>        色を付ける: auto (端末のとき。既定)・always・never\n"
        "      --lang <言語>         表示の言語: ja・en・nl・pt-BR・zh-CN・ko (既定: OS の表示言語)\n"
        "\n"
        "git との連携:\n"
        "      --git-external        git の外部 diff として呼ばれたときの引数 (7 つ) を受け付ける\n"
        "                            例: git -c diff.external=\"tavlo-cli --git-external\" diff\n"
        "\n"
        "  -h, --help                この説明を表示する\n"
        "  -V, --version             バージョンを表示する\n"
        "\n"
        "終了コード:\n"
        "  0  違いはない\n"
        "  1  違いがある\n"
        "  2  エラー (ファイルがない・オプションの誤りなど)\n"
        "  --git-external のときは、違いがあっても 0 を返します (git が止まらないように)。\n"
        "\n"
        "例:\n",
    .usage_app =
        "使い方: tavlo-app [オプション] [左] [右]\n"
        "\n"
        "左右にファイル (またはフォルダ) を渡すと、読み込んで比較する。\n"
        "\n"
        "オプション:\n"
        "  --headless               ウィンドウを出さずに、手順で操作する (設定ファイル・クリップボードは使わない)\n"
        "  --steps \"<手順>\"         ヘッドレスの手順 (; 区切り)\n"
        "  --steps-file <ファイル>  ヘッドレスの手順 (1 行に 1 つ。# で始まる行は飛ばす)\n"
        "  --size <幅>x<高さ>       ヘッドレスの画面の大きさ (既定 1180x700)\n"
        "  -h, --help               この使い方を表示する (--lang <言語> を付けると、その言語で表示する)\n"
        "\n"
        "ヘッドレスの手順:\n"
        "  click x y / dclick x y / rclick x y   位置をクリック・ダブルクリック・右クリック\n"
        "  hover x y                             押さずにマウスをその位置に動かす\n"
        "  click-label <名前>                    ボタンなどを表示されている名前で探してクリックする\n"
        "  hover-label <名前>                    click-label と同じ探し方で部品を探し、押さずにマウスをその上に動かす\n"
        "  keys <キー>                           キーを押す (SendKeys と同じ: ^ Ctrl・+ Shift・% Alt・{ENTER}・{DOWN 25} など)\n"
        "  type <文字>                           文字を入力する\n"
        "  clipboard <文字>                      「貼り付け」ボタンや Ctrl+V で使うクリップボードの中身を決める\n"
        "  clipboard-file <ファイル>             同上 (ファイルの中身)\n"
        "  sleep <ミリ秒>                        時間を進める\n"
        "  theme <light|dark>                    ライト / ダークの配色にする (既定はライト)\n"
        "  dump                                  見えている比較結果を文字で書く\n"
        "  (shot は使えません。Qt 版では画面を画像に書き出せないため)\n"
        "\n"
        "例:\n"
        "  tavlo-app --headless 左.txt 右.txt --steps \"dump; keys {F8}; dump\"\n"
        "\n"
        "文字での差分は、コマンドライン版 tavlo-cli (tavlo-cli --help) で取れる。\n",
    .see_help =
        [](std::string_view program) {
            // The program name is a parameter, so one text serves both tavlo-cli and tavlo-app.
            return fmt::format("詳しくは {program} --help を見てください", "program"_a = program);
        },
    .option_requires_number =
        [](std::string_view option) {
            // option_requires_number covers an option given with no value, and option_not_a_number
            // below covers a value that does not parse.
            return fmt::format("{option} には数を指定してください", "option"_a = option);
        },
    .option_not_a_number =
        [](std::string_view option, std::string_view value) {
            // The value is shown in single quotes, so empty or space-padded input stays visible,
            // for example "-U の値 'abc' が数ではありません".
            return fmt::format("{option} の値 '{value}' が数ではありません", "option"_a = option,
                               "value"_a = value);
        },
    .option_requires_value =
        [](std::string_view option) {
            return fmt::format("{option} には値を指定してください", "option"_a = option);
        },
    .bad_color =
        [](std::string_view given) {
            // The accepted words are written into the text, so they must be kept in line with the
            // values the option parser accepts.
            return fmt::format("--color には auto・always・never のどれかを指定してください (指定: {given})",
                               "given"_a = given);
        },
    .none_given = "なし",
    .bad_lang =
        [](std::string_view given) {
            // Lists the six accepted language codes, one for each record pair declared in the
            // header.
            return fmt::format(
                "--lang には ja・en・nl・pt-BR・zh-CN・ko のどれかを指定してください (指定: {given})",
                "given"_a = given);
        },
    .unknown_option =
        [](std::string_view option) {
            // The option is echoed exactly as typed, with no quoting.
            return fmt::format("知らないオプションです: {option}", "option"_a = option);
        },
    .git_external_arg_count =
        [](std::size_t given) {
            // The count of seven is written into the text, while the number actually received
            // comes from the caller, for example "(指定されたのは 3 個)".
            return fmt::format(
                "--git-external では、git が渡す 7 つの引数が必要です (指定されたのは {given} 個)",
                "given"_a = given);
        },
    .need_two_files =
        [](std::size_t given) {
            // Given is the number of paths actually received, so for a single path the text ends
            // "(指定されたのは 1 個)".
            return fmt::format("比較する 2 つのファイルを指定してください (指定されたのは {given} 個)",
                               "given"_a = given);
        },
    .need_two_folders =
        [](std::size_t given) {
            // Same form as need_two_files, with フォルダ in place of ファイル, for the -r case.
            return fmt::format("比較する 2 つのフォルダを指定してください (指定されたのは {given} 個)",
                               "given"_a = given);
        },
    .stdin_one_side_only = "標準入力 (-) は片方にしか使えません",
    .stdin_not_with_folders = "フォルダの比較 (-r) では標準入力 (-) は使えません",
    .too_many_labels = "--label は 2 つまでです (1 つ目が左、2 つ目が右)",
    .width_too_small = "--width は 20 以上にしてください",
    .stdin_read_failed =
        [](std::string_view reason) {
            // The reason is appended after a colon exactly as passed in.
            return fmt::format("標準入力を読み込めませんでした: {reason}", "reason"_a = reason);
        },
    .is_a_folder =
        [](std::string_view path) {
            // Names the path and points the user to -r, the option that switches to folder
            // comparison.
            return fmt::format("{path} はフォルダです。フォルダどうしを比べるには -r を付けてください",
                               "path"_a = path);
        },
    .file_not_found = "ファイルがありません",
    .permission_denied = "読み取りの権限がありません",
    .file_cut_short = "比較中にファイルが短くなりました",
    .strict_difference = [](std::string_view text) { return fmt::format("違い: {text}", "text"_a = text); },
    .left_label = "左",
    .right_label = "右",
    .stat_side =
        [](std::string_view label, std::string_view name, std::string_view encoding,
           std::string_view line_ending, std::size_t lines, bool final_newline) {
            // With "左", "a.txt", "UTF-8", "LF", 3 and final_newline false this gives "左: a.txt
            // (UTF-8・LF・3 行・末尾の改行なし)\n"; when final_newline is true the clause is empty and the
            // parenthesis closes right after "行". Unlike the GUI texts, the result ends in a
            // newline.
            return fmt::format("{label}: {name} ({encoding}・{line_ending}・{lines} 行{clause})\n",
                               "label"_a = label, "name"_a = name, "encoding"_a = encoding,
                               "line_ending"_a = line_ending, "lines"_a = lines,
                               "clause"_a = final_newline ? "" : "・末尾の改行なし");
        },
    .stat_summary =
        [](std::size_t hunks, std::size_t changed, std::size_t removed, std::size_t added) {
            // Also ends in a newline; 2, 1, 0, 4 give "違い 2 か所: 変更 1 行・削除 0 行・追加 4 行\n". Zero
            // counts are printed rather than left out.
            return fmt::format("違い {hunks} か所: 変更 {changed} 行・削除 {removed} 行・追加 {added} 行\n",
                               "hunks"_a = hunks, "changed"_a = changed, "removed"_a = removed,
                               "added"_a = added);
        },
    .no_differences_cli = "違いはありません",
    .no_differences_but =
        [](std::string_view list) {
            // For a result whose lines match but whose metadata differ; the list is inserted
            // inside the parentheses as given.
            return fmt::format("違いはありません (ただし {list} が違います)", "list"_a = list);
        },
    .other_differences_cli =
        [](std::string_view list) { return fmt::format("そのほかの違い: {list}", "list"_a = list); },
    .binary_files_differ =
        [](std::string_view left, std::string_view right) {
            // Both names are inserted as given, with no quoting.
            return fmt::format("バイナリ ファイル {left} と {right} は違います", "left"_a = left,
                               "right"_a = right);
        },
    .binary_first_difference_cli =
        [](std::string_view hex_offset, std::uint64_t offset, std::string_view amount, std::size_t ranges) {
            // The offset appears twice: once as caller-made hex digits after a literal 0x and once
            // as a plain uint64 with no digit grouping. "1F", 31, "12 バイト" and 2 give "0x1F (31)
            // バイト目から違います。違うバイトは 12 バイト (2 か所)".
            return fmt::format(
                "0x{hex_offset} ({offset}) バイト目から違います。違うバイトは {amount} ({ranges} か所)",
                "hex_offset"_a = hex_offset, "offset"_a = offset, "amount"_a = amount, "ranges"_a = ranges);
        },
    .only_right =
        [](std::string_view name) { return fmt::format("右だけにあります: {name}", "name"_a = name); },
    .only_left =
        [](std::string_view name) { return fmt::format("左だけにあります: {name}", "name"_a = name); },
    .kind_folder = "フォルダ",
    .kind_file = "ファイル",
    .type_differs =
        [](std::string_view name, std::string_view left_kind, std::string_view right_kind) {
            // The two kind words are joined straight to 左は and 右は with no space, which suits the
            // kind_folder and kind_file texts in this record: "種類が違います: src (左はフォルダ、右はファイル)".
            return fmt::format("種類が違います: {name} (左は{left_kind}、右は{right_kind})", "name"_a = name,
                               "left_kind"_a = left_kind, "right_kind"_a = right_kind);
        },
    .cannot_compare =
        [](std::string_view name, std::string_view reason) {
            // The reason goes in parentheses after the name, for example "比べられません: a.bin
            // (読み取りの権限がありません)" when given the permission_denied text.
            return fmt::format("比べられません: {name} ({reason})", "name"_a = name, "reason"_a = reason);
        },
    .folder_total =
        [](std::size_t changed, std::size_t added, std::size_t removed, std::size_t other, std::size_t same) {
            // Every count is printed, zeros included; same is placed in parentheses after the four
            // counts of differing entries.
            return fmt::format(
                "合計: 変更 {changed}・追加 {added}・削除 {removed}・そのほか {other} (同じ {same})",
                "changed"_a = changed, "added"_a = added, "removed"_a = removed, "other"_a = other,
                "same"_a = same);
        },
    .folder_no_differences =
        [](std::size_t same) {
            // Only the count of identical files is shown, for example 12 gives "違いはありません (ファイル 12
            // 個)".
            return fmt::format("違いはありません (ファイル {same} 個)", "same"_a = same);
        },
    .line_counts =
        [](std::size_t changed, std::size_t removed, std::size_t added) {
            // Same three counts and order as the tail of stat_summary, but with no hunk count and
            // no trailing newline, so the result can be used as the detail text of changed_entry.
            return fmt::format("変更 {changed} 行・削除 {removed} 行・追加 {added} 行", "changed"_a = changed,
                               "removed"_a = removed, "added"_a = added);
        },
    .changed_entry =
        [](std::string_view name, std::string_view detail) {
            // Detail is a finished string placed in parentheses after the name.
            return fmt::format("変更: {name} ({detail})", "name"_a = name, "detail"_a = detail);
        },
    .changed_binary_entry =
        [](std::string_view name, std::string_view amount) {
            // The amount arrives already formatted and follows the word バイナリ inside the
            // parentheses.
            return fmt::format("変更: {name} (バイナリ。違うバイトは {amount})", "name"_a = name,
                               "amount"_a = amount);
        },
    .unmerged_file =
        [](std::string_view path) { return fmt::format("* 競合中のファイルです: {path}", "path"_a = path); },
};

} // namespace tavlo::catalog
