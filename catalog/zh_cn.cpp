// Simplified Chinese texts of both programs.

#include "catalog/instances.hpp"

#include <fmt/format.h>

namespace tavlo::catalog {

using namespace fmt::literals;

// The Simplified Chinese record of the windowed program. gui_texts hands it out from the fifth
// slot of gui_records. C++20 designated initializers must follow the declaration order of
// GuiTexts. Each lambda captures nothing, so it converts to the plain function pointer that its
// field holds. Every formatter uses fmt named arguments, so the order of the placeholders in the
// Chinese text does not depend on the order of the parameters.
constexpr GuiTexts zh_cn_gui{
    .choose_left_file = "选择左侧文件，或拖放到这里",
    .choose_right_file = "选择右侧文件，或拖放到这里",
    .choose_left_folder = "选择左侧文件夹，或拖放到这里",
    .choose_right_folder = "选择右侧文件夹，或拖放到这里",
    .open_left_file = "打开左侧文件",
    .open_right_file = "打开右侧文件",
    .open_left_folder = "打开左侧文件夹",
    .open_right_folder = "打开右侧文件夹",
    .exclude_placeholder = "例如 target, node_modules, *.log",
    .could_not_read_file =
        [](std::string_view name, std::string_view reason) {
            // Name and reason go in unchanged, joined by a full-width colon with no blank after
            // it, as Chinese punctuation needs. could_not_read_entry builds the same text.
            return fmt::format("无法读取 {name}：{reason}", "name"_a = name, "reason"_a = reason);
        },
    .opened_as_binary = "这是二进制文件，因此用二进制比较打开。",
    .clipboard_name = "剪贴板",
    .clipboard_read_failed = "无法从剪贴板读取文本",
    .sample_left_name = "示例（修改前）.txt",
    .sample_right_name = "示例（修改后）.txt",
    .opened_from_folder =
        [](std::string_view name) {
            // The name is inserted as given. The rest of the sentence is fixed text that points
            // the user back to the folder tab.
            return fmt::format("已从文件夹中打开 {name}。用“文件夹”标签页可以返回列表。", "name"_a = name);
        },
    .tab_text = "文本",
    .tab_binary = "二进制",
    .tab_folder = "文件夹",
    .swap_label = "交换",
    .swap_tooltip = "交换左右",
    .prev_label = "上一处",
    .prev_tooltip = "上一处差异 (Alt+↑ / F7)",
    .next_label = "下一处",
    .next_tooltip = "下一处差异 (Alt+↓ / F8)",
    .collapse_label = "隐藏相同的行",
    .collapse_tooltip =
        [](std::size_t context) {
            // The context count is written in plain decimal digits; with context 3 the text ends
            // in "3 行". Chinese has no plural forms, so no count needs a separate branch.
            return fmt::format("隐藏没有更改的行，只显示每处差异前后的 {context} 行", "context"_a = context);
        },
    .refresh_label = "重新比较",
    .refresh_tooltip = "重新比较文件夹的内容 (F5)",
    .only_label = "只显示差异",
    .only_tooltip = "只显示有差异的项目",
    .ignore_ws_label = "忽略空白",
    .ignore_ws_tooltip = "忽略空白的差异（有无、数量和种类）",
    .ignore_case_label = "忽略大小写",
    .ignore_case_tooltip = "忽略大小写的差异",
    .open_label = "打开",
    .open_file_tooltip = "打开文件",
    .open_folder_tooltip = "打开文件夹",
    .paste_label = "粘贴",
    .paste_tooltip = "使用剪贴板中的文本",
    .side_summary =
        [](std::string_view encoding, std::string_view line_ending, std::size_t lines) {
            // For encoding "UTF-8", line ending "LF" and 120 lines this gives "UTF-8 · LF · 120
            // 行". no_final_newline_suffix begins with " · ", so appending it keeps the same
            // separators.
            return fmt::format("{encoding} · {line_ending} · {lines} 行", "encoding"_a = encoding,
                               "line_ending"_a = line_ending, "lines"_a = lines);
        },
    .no_final_newline_suffix = " · 文件末尾没有换行",
    .close_tooltip = "关闭",
    .exclude_label = "排除的名称",
    .exclude_hint = "可以用 * 和 ? 作为通配符；多个名称用 , 分隔",
    .difference_position =
        [](std::size_t index, std::size_t total) {
            // Both numbers are printed as passed, and no 1 is added here, so the caller must
            // already have made index 1-based. Index 2 of 5 gives "第 2 处差异，共 5 处".
            return fmt::format("第 {index} 处差异，共 {total} 处", "index"_a = index, "total"_a = total);
        },
    .lines_changed = [](std::size_t count) { return fmt::format("{count} 行更改", "count"_a = count); },
    .lines_removed = [](std::size_t count) { return fmt::format("{count} 行删除", "count"_a = count); },
    .lines_added = [](std::size_t count) { return fmt::format("{count} 行添加", "count"_a = count); },
    .other_differences =
        [](std::string_view list) { return fmt::format("其他差异：{list}", "list"_a = list); },
    .list_separator = "、",
    .navigation_hint = "按 Alt+↑ / Alt+↓（F7 / F8）转到上一处或下一处差异",
    .binary_sizes =
        [](std::string_view left, std::string_view right) {
            // Left and right are expected to be finished n_bytes texts. With that, a size of
            // 1234567 arrives as "1,234,567 字节", because n_bytes groups with ','.
            return fmt::format("左 {left} · 右 {right}", "left"_a = left, "right"_a = right);
        },
    .binary_different =
        [](std::string_view amount) { return fmt::format("不同：{amount}", "amount"_a = amount); },
    .binary_first_difference =
        [](std::string_view hex_offset, std::string_view offset) {
            // The literal "0x" comes from this template, so the caller passes bare upper-case hex
            // digits. Offset is already a decimal string; "1A" and "26" give "第一处差异位于 0x1A（26）".
            return fmt::format("第一处差异位于 0x{hex_offset}（{offset}）", "hex_offset"_a = hex_offset,
                               "offset"_a = offset);
        },
    .binary_hint = "比较相同位置的字节",
    .folder_changed_count = [](std::size_t count) { return fmt::format("更改：{count}", "count"_a = count); },
    .folder_added_count = [](std::size_t count) { return fmt::format("添加：{count}", "count"_a = count); },
    .folder_removed_count = [](std::size_t count) { return fmt::format("删除：{count}", "count"_a = count); },
    .folder_other_count = [](std::size_t count) { return fmt::format("其他：{count}", "count"_a = count); },
    .folder_same_count = [](std::size_t count) { return fmt::format("相同：{count}", "count"_a = count); },
    .folder_open_hint = "双击文件可以比较其内容",
    .folder_mode_hint = "比较两个文件夹中的文件",
    .try_sample = "试试示例",
    .text_empty_title = "选择要比较的两个文本文件",
    .text_empty_hint = "同时拖放两个文件，即可分别读入左右两侧。",
    .no_differences = "没有差异。",
    .no_differences_ignored = "没有差异（忽略的差异除外）。",
    .however_these_differ =
        [](std::string_view list) { return fmt::format(" 但以下内容不同：{list}。", "list"_a = list); },
    .besides_lines_these_differ =
        [](std::string_view list) {
            // Unlike however_these_differ, this text starts with no blank, because it stands as a
            // sentence of its own rather than being appended. The list is usually
            // describe_meta_diffs texts joined with list_separator "、".
            return fmt::format("除行的内容外，以下内容不同：{list}。", "list"_a = list);
        },
    .binary_empty_title = "选择要比较的两个文件",
    .binary_empty_hint = "按相同位置逐字节比较图片、可执行文件等文件，并用十六进制并排显示。",
    .binary_identical = "没有差异。两个文件完全相同。",
    .binary_sizes_differ =
        [](std::string_view left, std::string_view right) {
            // Like binary_sizes, both sides are n_bytes texts inserted verbatim inside full-width
            // parentheses.
            return fmt::format("大小不同（左 {left}，右 {right}）。", "left"_a = left, "right"_a = right);
        },
    .folder_empty_title = "选择要比较的两个文件夹",
    .folder_empty_hint = "同时拖放两个文件夹，即可分别读入左右两侧。",
    .comparing = "正在比较…",
    .folders_identical = "没有差异。两个文件夹的内容相同。",
    .binary_entry_name =
        [](std::string_view name) { return fmt::format("{name}（二进制）", "name"_a = name); },
    .folded_lines =
        [](std::size_t count) { return fmt::format("⋯ {count} 行没有更改 ⋯", "count"_a = count); },
    .status_same = "相同",
    .status_changed = "更改",
    .status_added = "添加",
    .status_removed = "删除",
    .status_type_differs = "类型不同",
    .status_error = "错误",
    .left_not_folder =
        [](std::string_view path) { return fmt::format("左侧的 {path} 不是文件夹", "path"_a = path); },
    .right_not_folder =
        [](std::string_view path) { return fmt::format("右侧的 {path} 不是文件夹", "path"_a = path); },
    .could_not_read_entry =
        [](std::string_view name, std::string_view reason) {
            // Same template as could_not_read_file, kept as a separate field so that the two texts
            // can diverge.
            return fmt::format("无法读取 {name}：{reason}", "name"_a = name, "reason"_a = reason);
        },
    .meta_encoding =
        [](std::string_view left, std::string_view right) {
            // One describe_meta_diffs text. The arrow reads left to right, so swapping the
            // arguments reverses the direction shown.
            return fmt::format("编码（{left} → {right}）", "left"_a = left, "right"_a = right);
        },
    .meta_line_endings =
        [](std::string_view left, std::string_view right) {
            // Same shape as meta_encoding. The line-ending names arrive already formatted, for
            // example mixed_line_endings "混合".
            return fmt::format("换行符（{left} → {right}）", "left"_a = left, "right"_a = right);
        },
    .meta_final_newline =
        [](std::string_view left, std::string_view right) {
            // Same shape as the other meta texts. Which words fill left and right is up to the
            // caller.
            return fmt::format("文件末尾的换行（{left} → {right}）", "left"_a = left, "right"_a = right);
        },
    .yes = "有",
    .no = "无",
    .utf8_bom_name = "UTF-8（带 BOM）",
    .mixed_line_endings = "混合",
    .n_bytes =
        [](std::uint64_t count) { return fmt::format("{count} 字节", "count"_a = group_digits(count, ',')); },
};

// The Simplified Chinese command-line record, in the fifth slot of cli_records. usage_cli stops
// after the heading "示例：\n", where tavlo-cli appends its examples. usage_app ends with a line
// break on its last line.
constexpr CliTexts zh_cn_cli{
    .usage_cli =
        "用法：tavlo-cli [选项] <左侧文件> <右侧文件>\n"
        "      tavlo-cli -r [选项] <左侧文件夹> <右侧文件夹>\n"
        "\n"
        "比较两个文件并显示差异。\n"
        "文本文件按行比较，并自动识别字符编码（UTF-8、UTF-16、Shift_JIS）和换行符。\n"
        "二进制文件按相同位置的字节进行比较。\n"
        "将文件指定为 - 时，从标准输入读取（仅限一侧）。\n"
        "\n"
        "输出格式：\n"
        "  -u, --unified             以 unified 格式显示（默认）\n"
        "  -y, --side-by-side        左右并排显示\n"
        "      --stat                仅显示差异的数量\n"
        "  -q, --quiet               不显示任何内容，仅返回退出码\n"
        "      --hex                 以十六进制转储显示二进制文件的不同部分\n"
        "\n"
        "比较设置：\n"
        "  -w, --ignore-whitespace   忽略空白的差异（有无、数量和种类）\n"
        "  -i, --ignore-case         不区分大小写\n"
        "      --strict              字符编码、换行符和文件末尾换行的差异也视为差异\n"
        "\n"
        "比较文件夹：\n"
        "  -r, --recursive           递归比较两个文件夹的内容\n"
        "  -x, --exclude <模式>      不比较的名称（可使用 * 和 ?，可多次指定）\n"
        "\n"
        "显示设置：\n"
        "  -U, --context <行数>      在每处差异前后显示的行数（默认：3）\n"
        "  -W, --width <列数>        左右并排显示时的总宽度（默认：终端宽度）\n"
        "  -L, --label <名称>        标题中显示的名称（第一个为左侧，第二个为右侧）\n"
        "      --color <时机>        是否着色：auto（输出到终端时；默认）、always、never\n"
        "      --lang <语言>         消息的语言：ja、en、nl、pt-BR、zh-CN、ko（默认：操作系统的显示语言）\n"
        "\n"
        "与 git 配合使用：\n"
        "      --git-external        接受 git 传给外部 diff 的 7 个参数\n"
        "                            例：git -c diff.external=\"tavlo-cli --git-external\" diff\n"
        "\n"
        "  -h, --help                显示此帮助\n"
        "  -V, --version             显示版本\n"
        "\n"
        "退出码：\n"
        "  0  没有差异\n"
        "  1  有差异\n"
        "  2  错误（文件不存在、选项有误等）\n"
        "  使用 --git-external 时，即使有差异也返回 0（以免 git 停止）。\n"
        "\n"
        "示例：\n",
    .usage_app =
        "用法：tavlo-app [选项] [左侧] [右侧]\n"
        "\n"
        "指定左右两个文件（或文件夹）后，读取并进行比较。\n"
        "\n"
        "选项：\n"
        "  --headless               不显示窗口，按步骤进行操作（不使用设置文件和剪贴板）\n"
        "  --steps \"<步骤>\"         无界面模式的步骤（以 ; 分隔）\n"
        "  --steps-file <文件>      无界面模式的步骤（每行一个，以 # 开头的行会被跳过）\n"
        "  --size <宽>x<高>         无界面模式的屏幕大小（默认 1180x700）\n"
        "  -h, --help               显示此用法（加上 --lang <语言> 可用该语言显示）\n"
        "\n"
        "无界面模式的步骤：\n"
        "  click x y / dclick x y / rclick x y   在指定位置单击、双击或右击\n"
        "  hover x y                             不按下按钮，将鼠标移到指定位置\n"
        "  click-label <名称>                    按显示的名称查找按钮等部件并单击\n"
        "  hover-label <名称>                    以与 click-label 相同的方式查找部件，不按下按钮将鼠标移到其上\n"
        "  keys <按键>                           按下按键（与 SendKeys 相同：^ Ctrl、+ Shift、% Alt、{ENTER}、{DOWN 25} 等）\n"
        "  type <文字>                           输入文字\n"
        "  clipboard <文字>                      设置“粘贴”按钮和 Ctrl+V 使用的剪贴板内容\n"
        "  clipboard-file <文件>                 同上（文件的内容）\n"
        "  sleep <毫秒>                          推进时间\n"
        "  theme <light|dark>                    使用浅色或深色配色（默认浅色）\n"
        "  dump                                  以文字输出可见的比较结果\n"
        "  （无法使用 shot，因为 Qt 版无法将屏幕保存为图像）\n"
        "\n"
        "示例：\n"
        "  tavlo-app --headless 左.txt 右.txt --steps \"dump; keys {F8}; dump\"\n"
        "\n"
        "如需文字形式的差异，请使用命令行版 tavlo-cli（tavlo-cli --help）。\n",
    .see_help =
        [](std::string_view program) {
            // The program name is inserted before " --help", so the caller chooses which
            // executable is named.
            return fmt::format("详情请参阅 {program} --help。", "program"_a = program);
        },
    .option_requires_number =
        [](std::string_view option) { return fmt::format("{option} 需要指定数字", "option"_a = option); },
    .option_not_a_number =
        [](std::string_view option, std::string_view value) {
            // The value sits inside ASCII single quotes, so an empty value still shows up as ''.
            return fmt::format("{option} 的值 '{value}' 不是数字", "option"_a = option, "value"_a = value);
        },
    .option_requires_value =
        [](std::string_view option) { return fmt::format("{option} 需要指定值", "option"_a = option); },
    .bad_color =
        [](std::string_view given) {
            // The accepted values are listed as literal text and must be kept in step with the
            // --color parser and the usage text.
            return fmt::format("--color 必须是 auto、always、never 之一（指定值：{given}）",
                               "given"_a = given);
        },
    .none_given = "无",
    .bad_lang =
        [](std::string_view given) {
            // The six codes listed match the six entries of gui_records and cli_records; adding a
            // language means editing this text too.
            return fmt::format("--lang 必须是 ja、en、nl、pt-BR、zh-CN、ko 之一（指定值：{given}）",
                               "given"_a = given);
        },
    .unknown_option =
        [](std::string_view option) { return fmt::format("未知选项：{option}", "option"_a = option); },
    .git_external_arg_count =
        [](std::size_t given) {
            // The 7 is fixed text that matches the usage line. Only the actual count is inserted,
            // for example "（实际为 3 个）".
            return fmt::format("--git-external 需要 git 传递的 7 个参数（实际为 {given} 个）",
                               "given"_a = given);
        },
    .need_two_files =
        [](std::size_t given) {
            // Given is printed in decimal; 1 gives "实际为 1 个". No singular form is needed, because
            // the singular rule holds only for English, Dutch and Portuguese.
            return fmt::format("请指定要比较的 2 个文件（实际为 {given} 个）", "given"_a = given);
        },
    .need_two_folders =
        [](std::size_t given) {
            // Same shape as need_two_files, for the -r case.
            return fmt::format("请指定要比较的 2 个文件夹（实际为 {given} 个）", "given"_a = given);
        },
    .stdin_one_side_only = "标准输入（-）只能用于一侧",
    .stdin_not_with_folders = "比较文件夹（-r）时不能使用标准输入（-）",
    .too_many_labels = "--label 最多指定 2 个（第一个为左侧，第二个为右侧）",
    .width_too_small = "--width 必须为 20 或以上",
    .stdin_read_failed =
        [](std::string_view reason) {
            // Reason is inserted after a full-width colon, in the same style as
            // could_not_read_file.
            return fmt::format("无法读取标准输入：{reason}", "reason"_a = reason);
        },
    .is_a_folder =
        [](std::string_view path) {
            // The path is printed unchanged, followed by a hint to add -r.
            return fmt::format("{path} 是文件夹。要比较文件夹，请加上 -r", "path"_a = path);
        },
    .file_not_found = "文件不存在",
    .permission_denied = "没有读取权限",
    .file_cut_short = "比较期间文件变短了",
    .strict_difference = [](std::string_view text) { return fmt::format("差异：{text}", "text"_a = text); },
    .left_label = "左",
    .right_label = "右",
    .stat_side =
        [](std::string_view label, std::string_view name, std::string_view encoding,
           std::string_view line_ending, std::size_t lines, bool final_newline) {
            // The clause is empty when final_newline is true. Label "左", name "a.txt", "UTF-8",
            // "LF", 10 lines and false give "左：a.txt（UTF-8、LF、10 行、文件末尾没有换行）\n". Both branches are
            // string literals that decay to const char*, so the conditional has one type.
            return fmt::format("{label}：{name}（{encoding}、{line_ending}、{lines} 行{clause}）\n",
                               "label"_a = label, "name"_a = name, "encoding"_a = encoding,
                               "line_ending"_a = line_ending, "lines"_a = lines,
                               "clause"_a = final_newline ? "" : "、文件末尾没有换行");
        },
    .stat_summary =
        [](std::size_t hunks, std::size_t changed, std::size_t removed, std::size_t added) {
            // The parameter order is hunks, changed, removed, added. 2, 3, 1, 4 give "2 处差异：更改 3
            // 行、删除 1 行、添加 4 行\n", and the line break at the end is part of the contract.
            return fmt::format("{hunks} 处差异：更改 {changed} 行、删除 {removed} 行、添加 {added} 行\n",
                               "hunks"_a = hunks, "changed"_a = changed, "removed"_a = removed,
                               "added"_a = added);
        },
    .no_differences_cli = "没有差异",
    .no_differences_but =
        [](std::string_view list) {
            // The list stays inside full-width parentheses, with no final period, because the CLI
            // texts end without one.
            return fmt::format("没有差异（但以下内容不同：{list}）", "list"_a = list);
        },
    .other_differences_cli =
        [](std::string_view list) { return fmt::format("其他差异：{list}", "list"_a = list); },
    .binary_files_differ =
        [](std::string_view left, std::string_view right) {
            // Both names are inserted as given, in left-then-right order.
            return fmt::format("二进制文件 {left} 和 {right} 不同", "left"_a = left, "right"_a = right);
        },
    .binary_first_difference_cli =
        [](std::string_view hex_offset, std::uint64_t offset, std::string_view amount, std::size_t ranges) {
            // Offset is a std::uint64_t, so fmt prints it in plain decimal, ungrouped, unlike
            // hex_offset and amount, which arrive as text. "1F", 31, "4 字节" and 2 give
            // "…0x1F（31）…：4 字节（2 处）".
            return fmt::format(
                "从第 0x{hex_offset}（{offset}）字节开始不同。不同的字节：{amount}（{ranges} 处）",
                "hex_offset"_a = hex_offset, "offset"_a = offset, "amount"_a = amount, "ranges"_a = ranges);
        },
    .only_right = [](std::string_view name) { return fmt::format("仅在右侧：{name}", "name"_a = name); },
    .only_left = [](std::string_view name) { return fmt::format("仅在左侧：{name}", "name"_a = name); },
    .kind_folder = "文件夹",
    .kind_file = "文件",
    .type_differs =
        [](std::string_view name, std::string_view left_kind, std::string_view right_kind) {
            // Kind texts such as kind_folder and kind_file are placed directly after "为" with no
            // blank, which fits Chinese spacing.
            return fmt::format("类型不同：{name}（左侧为{left_kind}，右侧为{right_kind}）", "name"_a = name,
                               "left_kind"_a = left_kind, "right_kind"_a = right_kind);
        },
    .cannot_compare =
        [](std::string_view name, std::string_view reason) {
            // Reason is placed in full-width parentheses after the name and may be any reason
            // text, such as file_not_found or permission_denied.
            return fmt::format("无法比较：{name}（{reason}）", "name"_a = name, "reason"_a = reason);
        },
    .folder_total =
        [](std::size_t changed, std::size_t added, std::size_t removed, std::size_t other, std::size_t same) {
            // The parameter order is changed, added, removed, other, same, which differs from
            // line_counts and stat_summary; a positional mix-up would compile silently.
            return fmt::format(
                "合计：更改 {changed}、添加 {added}、删除 {removed}、其他 {other}（相同 {same}）",
                "changed"_a = changed, "added"_a = added, "removed"_a = removed, "other"_a = other,
                "same"_a = same);
        },
    .folder_no_differences =
        [](std::size_t same) { return fmt::format("没有差异（{same} 个文件）", "same"_a = same); },
    .line_counts =
        [](std::size_t changed, std::size_t removed, std::size_t added) {
            // The order here is changed, removed, added; 3, 0, 2 give "更改 3 行、删除 0 行、添加 2 行", so
            // zero counts are still printed.
            return fmt::format("更改 {changed} 行、删除 {removed} 行、添加 {added} 行", "changed"_a = changed,
                               "removed"_a = removed, "added"_a = added);
        },
    .changed_entry =
        [](std::string_view name, std::string_view detail) {
            // Detail is inserted verbatim in parentheses and can be a line_counts text.
            return fmt::format("更改：{name}（{detail}）", "name"_a = name, "detail"_a = detail);
        },
    .changed_binary_entry =
        [](std::string_view name, std::string_view amount) {
            // Amount is an n_bytes text, so it already carries its unit "字节".
            return fmt::format("更改：{name}（二进制，不同的字节：{amount}）", "name"_a = name,
                               "amount"_a = amount);
        },
    .unmerged_file =
        [](std::string_view path) { return fmt::format("* 冲突中的文件：{path}", "path"_a = path); },
};

} // namespace tavlo::catalog
