// Korean texts of both programs.

#include "catalog/instances.hpp"

#include <fmt/format.h>

namespace tavlo::catalog {

using namespace fmt::literals;

// The Korean record for the windowed program. C++20 requires designated initializers in the
// declaration order of GuiTexts's members, so a new field goes into the same slot here as in every
// other language's record. Plain fields are literal texts. Lambda fields build a text with fmt
// named arguments, so each placeholder such as {name} needs a matching "name"_a argument, or fmt
// rejects the format. Korean nouns have no plural form, so unlike the Dutch record no lambda here
// branches on a count of one.
constexpr GuiTexts ko_gui{
    .choose_left_file = "왼쪽 파일을 고르거나 여기에 끌어다 놓으세요",
    .choose_right_file = "오른쪽 파일을 고르거나 여기에 끌어다 놓으세요",
    .choose_left_folder = "왼쪽 폴더를 고르거나 여기에 끌어다 놓으세요",
    .choose_right_folder = "오른쪽 폴더를 고르거나 여기에 끌어다 놓으세요",
    .open_left_file = "왼쪽 파일 열기",
    .open_right_file = "오른쪽 파일 열기",
    .open_left_folder = "왼쪽 폴더 열기",
    .open_right_folder = "오른쪽 폴더 열기",
    .exclude_placeholder = "예: target, node_modules, *.log",
    .could_not_read_file =
        [](std::string_view name, std::string_view reason) {
            // Korean object particles change with the sound that ends the preceding word, and name
            // can be any file name, so both forms are written as 을(를). Example: name "a.txt" and
            // reason "파일이 없습니다" give "a.txt을(를) 읽을 수 없습니다: 파일이 없습니다".
            return fmt::format("{name}을(를) 읽을 수 없습니다: {reason}", "name"_a = name,
                               "reason"_a = reason);
        },
    .opened_as_binary = "바이너리 파일이어서 바이너리 비교로 열었습니다.",
    .clipboard_name = "클립보드",
    .clipboard_read_failed = "클립보드에서 텍스트를 읽지 못했습니다",
    .sample_left_name = "예제 (변경 전).txt",
    .sample_right_name = "예제 (변경 후).txt",
    .opened_from_folder =
        [](std::string_view name) {
            // Only the name varies. The fixed rest of the sentence points the user to the folder
            // tab, whose label is tab_folder (폴더), so the two texts should stay in step.
            return fmt::format("폴더에서 {name}을(를) 열었습니다. 폴더 탭에서 목록으로 돌아갈 수 있습니다.",
                               "name"_a = name);
        },
    .tab_text = "텍스트",
    .tab_binary = "바이너리",
    .tab_folder = "폴더",
    .swap_label = "바꾸기",
    .swap_tooltip = "왼쪽과 오른쪽 바꾸기",
    .prev_label = "이전",
    .prev_tooltip = "이전 차이 (Alt+↑ / F7)",
    .next_label = "다음",
    .next_tooltip = "다음 차이 (Alt+↓ / F8)",
    .collapse_label = "같은 행 숨기기",
    .collapse_tooltip =
        [](std::size_t context) {
            // The count is shown as the number of unchanged rows kept on each side of a
            // difference. With context 3 the tooltip ends "차이마다 앞뒤 3행만 표시". The counter 행 has no
            // plural form.
            return fmt::format("바뀌지 않은 행을 숨기고, 차이마다 앞뒤 {context}행만 표시",
                               "context"_a = context);
        },
    .refresh_label = "다시 비교",
    .refresh_tooltip = "폴더의 내용을 다시 비교 (F5)",
    .only_label = "차이만",
    .only_tooltip = "차이가 있는 항목만 표시",
    .ignore_ws_label = "공백 무시",
    .ignore_ws_tooltip = "공백의 차이(있고 없음, 개수, 종류)를 무시",
    .ignore_case_label = "대/소문자 무시",
    .ignore_case_tooltip = "대문자와 소문자의 차이를 무시",
    .open_label = "열기",
    .open_file_tooltip = "파일 열기",
    .open_folder_tooltip = "폴더 열기",
    .paste_label = "붙여넣기",
    .paste_tooltip = "클립보드의 텍스트 사용",
    .side_summary =
        [](std::string_view encoding, std::string_view line_ending, std::size_t lines) {
            // Joins the three items with " · " and puts the counter 행 directly after the number.
            // Example: "UTF-8", "CRLF" and 120 give "UTF-8 · CRLF · 120행". no_final_newline_suffix
            // starts with the same separator, so it reads as one more item when appended to this
            // text.
            return fmt::format("{encoding} · {line_ending} · {lines}행", "encoding"_a = encoding,
                               "line_ending"_a = line_ending, "lines"_a = lines);
        },
    .no_final_newline_suffix = " · 파일 끝에 줄바꿈 없음",
    .close_tooltip = "닫기",
    .exclude_label = "제외할 이름",
    .exclude_hint = "* 와 ? 를 와일드카드로 쓸 수 있고, 이름은 , 로 구분합니다",
    .difference_position =
        [](std::size_t index, std::size_t total) {
            // Korean word order names the total first, so the string places {total} before
            // {index`}. Named arguments let that order differ from the parameter order. Example:
            // index 2 and total 5 give "차이 5개 중 2번째".
            return fmt::format("차이 {total}개 중 {index}번째", "index"_a = index, "total"_a = total);
        },
    .lines_changed = [](std::size_t count) { return fmt::format("{count}행 변경", "count"_a = count); },
    .lines_removed = [](std::size_t count) { return fmt::format("{count}행 삭제", "count"_a = count); },
    .lines_added = [](std::size_t count) { return fmt::format("{count}행 추가", "count"_a = count); },
    .other_differences =
        [](std::string_view list) { return fmt::format("그 밖의 차이: {list}", "list"_a = list); },
    .list_separator = ", ",
    .navigation_hint = "Alt+↑ / Alt+↓ (F7 / F8)로 이전 차이나 다음 차이로 이동",
    .binary_sizes =
        [](std::string_view left, std::string_view right) {
            // Both sizes arrive as finished text, so this lambda does no number formatting of its
            // own. Example: "10바이트" and "12바이트" give "왼쪽 10바이트 · 오른쪽 12바이트".
            return fmt::format("왼쪽 {left} · 오른쪽 {right}", "left"_a = left, "right"_a = right);
        },
    .binary_different =
        [](std::string_view amount) { return fmt::format("다름: {amount}", "amount"_a = amount); },
    .binary_first_difference =
        [](std::string_view hex_offset, std::string_view offset) {
            // The "0x" prefix is literal, so hex_offset must arrive without one. offset is a
            // second text shown in parentheses. Example: "1f" and "31" give "첫 차이: 0x1f (31)".
            return fmt::format("첫 차이: 0x{hex_offset} ({offset})", "hex_offset"_a = hex_offset,
                               "offset"_a = offset);
        },
    .binary_hint = "같은 위치의 바이트를 비교합니다",
    .folder_changed_count = [](std::size_t count) { return fmt::format("변경: {count}", "count"_a = count); },
    .folder_added_count = [](std::size_t count) { return fmt::format("추가: {count}", "count"_a = count); },
    .folder_removed_count = [](std::size_t count) { return fmt::format("삭제: {count}", "count"_a = count); },
    .folder_other_count = [](std::size_t count) { return fmt::format("기타: {count}", "count"_a = count); },
    .folder_same_count = [](std::size_t count) { return fmt::format("같음: {count}", "count"_a = count); },
    .folder_open_hint = "파일을 두 번 클릭하면 내용을 비교합니다",
    .folder_mode_hint = "두 폴더의 파일을 비교합니다",
    .try_sample = "예제로 해 보기",
    .text_empty_title = "비교할 텍스트 파일 두 개를 고르세요",
    .text_empty_hint = "파일 두 개를 한꺼번에 끌어다 놓으면 왼쪽과 오른쪽에 읽어 들입니다.",
    .no_differences = "차이가 없습니다.",
    .no_differences_ignored = "차이가 없습니다 (무시한 차이는 제외).",
    .however_these_differ =
        [](std::string_view list) { return fmt::format(" 다만 다음이 다릅니다: {list}.", "list"_a = list); },
    .besides_lines_these_differ =
        [](std::string_view list) {
            // This text starts without a leading space. however_these_differ, by contrast, begins
            // with a space so that it can directly follow another sentence.
            return fmt::format("행의 내용 말고도 다음이 다릅니다: {list}.", "list"_a = list);
        },
    .binary_empty_title = "비교할 파일 두 개를 고르세요",
    .binary_empty_hint =
        "그림, 실행 파일 등의 파일을 같은 위치의 바이트끼리 비교하고, 16진수로 나란히 보여 줍니다.",
    .binary_identical = "차이가 없습니다. 두 파일은 같습니다.",
    .binary_sizes_differ =
        [](std::string_view left, std::string_view right) {
            // The sizes are shown inside parentheses, and the sentence ends with a period.
            // Example: "10바이트" and "12바이트" give "크기가 다릅니다 (왼쪽 10바이트, 오른쪽 12바이트)."
            return fmt::format("크기가 다릅니다 (왼쪽 {left}, 오른쪽 {right}).", "left"_a = left,
                               "right"_a = right);
        },
    .folder_empty_title = "비교할 폴더 두 개를 고르세요",
    .folder_empty_hint = "폴더 두 개를 한꺼번에 끌어다 놓으면 왼쪽과 오른쪽에 읽어 들입니다.",
    .comparing = "비교하는 중…",
    .folders_identical = "차이가 없습니다. 두 폴더의 내용이 같습니다.",
    .binary_entry_name =
        [](std::string_view name) { return fmt::format("{name}  (바이너리)", "name"_a = name); },
    .folded_lines =
        [](std::size_t count) { return fmt::format("⋯ 바뀌지 않은 {count}행 ⋯", "count"_a = count); },
    .status_same = "같음",
    .status_changed = "변경",
    .status_added = "추가",
    .status_removed = "삭제",
    .status_type_differs = "종류가 다름",
    .status_error = "오류",
    .left_not_folder =
        [](std::string_view path) {
            // The topic particle is written as 은(는) because path is arbitrary. This text and
            // right_not_folder differ only in the side word, 왼쪽 or 오른쪽.
            return fmt::format("왼쪽의 {path}은(는) 폴더가 아닙니다", "path"_a = path);
        },
    .right_not_folder =
        [](std::string_view path) {
            return fmt::format("오른쪽의 {path}은(는) 폴더가 아닙니다", "path"_a = path);
        },
    .could_not_read_entry =
        [](std::string_view name, std::string_view reason) {
            // Same wording as could_not_read_file, but the two are separate fields: editing one
            // leaves the other unchanged.
            return fmt::format("{name}을(를) 읽을 수 없습니다: {reason}", "name"_a = name,
                               "reason"_a = reason);
        },
    .meta_encoding =
        [](std::string_view left, std::string_view right) {
            // The arrow reads from the left value to the right value. describe_meta_diffs fills
            // both sides with encoding_name results, so UTF-8 against Shift_JIS gives "인코딩 (UTF-8
            // → Shift_JIS)".
            return fmt::format("인코딩 ({left} → {right})", "left"_a = left, "right"_a = right);
        },
    .meta_line_endings =
        [](std::string_view left, std::string_view right) {
            // Both sides come from line_ending_name, so CRLF against LF gives "줄바꿈 (CRLF → LF)". A
            // mixed side shows mixed_line_endings (혼합).
            return fmt::format("줄바꿈 ({left} → {right})", "left"_a = left, "right"_a = right);
        },
    .meta_final_newline =
        [](std::string_view left, std::string_view right) {
            // describe_meta_diffs passes yes or no (있음 / 없음) for each side. A final newline on the
            // left only gives "파일 끝의 줄바꿈 (있음 → 없음)".
            return fmt::format("파일 끝의 줄바꿈 ({left} → {right})", "left"_a = left, "right"_a = right);
        },
    .yes = "있음",
    .no = "없음",
    .utf8_bom_name = "UTF-8 (BOM 있음)",
    .mixed_line_endings = "혼합",
    .n_bytes =
        [](std::uint64_t count) {
            // The count passes through group_digits with ',' before formatting, so {count}
            // receives that function's text rather than the raw number. The unit 바이트 follows with
            // no space and no plural.
            return fmt::format("{count}바이트", "count"_a = group_digits(count, ','));
        },
};

// The Korean record for the command-line program, with the same designator-order rule as ko_gui.
// Each usage text is one literal joined from adjacent string literals, so every line needs its own
// "\n". The option columns are aligned with spaces, so a longer placeholder shifts its
// description. The --lang list must name the same six codes as the codes array in lang.cpp; no
// code ties them together.
constexpr CliTexts ko_cli{
    .usage_cli =
        "사용법: tavlo-cli [옵션] <왼쪽 파일> <오른쪽 파일>\n"
        "        tavlo-cli -r [옵션] <왼쪽 폴더> <오른쪽 폴더>\n"
        "\n"
        "두 파일을 비교해 차이를 표시합니다.\n"
        "텍스트 파일은 줄 단위로 비교하며, 문자 인코딩(UTF-8, UTF-16, Shift_JIS)과 줄바꿈 문자는 자동으로 판별합니다.\n"
        "바이너리 파일은 같은 위치의 바이트끼리 비교합니다.\n"
        "파일에 - 를 지정하면 표준 입력에서 읽습니다(한쪽만).\n"
        "\n"
        "출력 형식:\n"
        "  -u, --unified             unified 형식으로 표시 (기본값)\n"
        "  -y, --side-by-side        좌우로 나란히 표시\n"
        "      --stat                차이의 수만 표시\n"
        "  -q, --quiet               아무것도 표시하지 않고 종료 코드만 반환\n"
        "      --hex                 바이너리 파일의 다른 부분을 16진수 덤프로 표시\n"
        "\n"
        "비교 설정:\n"
        "  -w, --ignore-whitespace   공백의 차이(유무, 개수, 종류)를 무시\n"
        "  -i, --ignore-case         대문자와 소문자를 구별하지 않음\n"
        "      --strict              문자 인코딩, 줄바꿈 문자, 파일 끝 줄바꿈의 차이도 차이로 취급\n"
        "\n"
        "폴더 비교:\n"
        "  -r, --recursive           두 폴더의 내용을 재귀적으로 비교\n"
        "  -x, --exclude <패턴>      비교하지 않을 이름 (* 와 ? 사용 가능, 여러 번 지정 가능)\n"
        "\n"
        "표시 설정:\n"
        "  -U, --context <줄 수>     각 차이의 앞뒤에 표시할 줄 수 (기본값: 3)\n"
        "  -W, --width <열 수>       좌우로 나란히 표시할 때의 전체 너비 (기본값: 터미널 너비)\n"
        "  -L, --label <이름>        머리글에 표시할 이름 (첫 번째는 왼쪽, 두 번째는 오른쪽)\n"
        "      --color <시점>        색 사용: auto (터미널일 때, 기본값), always, never\n"
        "      --lang <언어>         메시지 언어: ja, en, nl, pt-BR, zh-CN, ko (기본값: OS의 표시 언어)\n"
        "\n"
        "git과 함께 사용:\n"
        "      --git-external        git이 외부 diff에 넘기는 7개의 인수를 받음\n"
        "                            예: git -c diff.external=\"tavlo-cli --git-external\" diff\n"
        "\n"
        "  -h, --help                이 도움말을 표시\n"
        "  -V, --version             버전을 표시\n"
        "\n"
        "종료 코드:\n"
        "  0  차이 없음\n"
        "  1  차이 있음\n"
        "  2  오류 (파일이 없음, 옵션 오류 등)\n"
        "  --git-external 옵션을 지정하면 차이가 있어도 0을 반환합니다 (git이 멈추지 않도록).\n"
        "\n"
        "예:\n",
    .usage_app =
        "사용법: tavlo-app [옵션] [왼쪽] [오른쪽]\n"
        "\n"
        "왼쪽과 오른쪽에 파일(또는 폴더)을 넘기면 읽어 들여 비교합니다.\n"
        "\n"
        "옵션:\n"
        "  --headless               창을 띄우지 않고 단계로 조작 (설정 파일과 클립보드는 사용하지 않음)\n"
        "  --steps \"<단계>\"         헤드리스 단계 (; 로 구분)\n"
        "  --steps-file <파일>      헤드리스 단계 (한 줄에 하나, # 으로 시작하는 줄은 건너뜀)\n"
        "  --size <너비>x<높이>     헤드리스 화면의 크기 (기본값 1180x700)\n"
        "  -h, --help               이 사용법을 표시 (--lang <언어>를 붙이면 그 언어로 표시)\n"
        "\n"
        "헤드리스 단계:\n"
        "  click x y / dclick x y / rclick x y   위치를 클릭, 더블클릭, 오른쪽 클릭\n"
        "  hover x y                             누르지 않고 마우스를 그 위치로 이동\n"
        "  click-label <이름>                    버튼 등을 표시된 이름으로 찾아 클릭\n"
        "  hover-label <이름>                    click-label과 같은 방법으로 부품을 찾아, 누르지 않고 마우스를 그 위로 이동\n"
        "  keys <키>                             키를 누름 (SendKeys와 같음: ^ Ctrl, + Shift, % Alt, {ENTER}, {DOWN 25} 등)\n"
        "  type <문자>                           문자를 입력\n"
        "  clipboard <문자>                      '붙여넣기' 버튼과 Ctrl+V에 쓰는 클립보드의 내용을 정함\n"
        "  clipboard-file <파일>                 위와 같음 (파일의 내용)\n"
        "  sleep <밀리초>                        시간을 진행\n"
        "  theme <light|dark>                    밝은 색 / 어두운 색 구성을 사용 (기본값은 밝은 색)\n"
        "  dump                                  보이는 비교 결과를 문자로 출력\n"
        "  (shot은 사용할 수 없습니다. Qt 버전은 화면을 이미지로 저장할 수 없기 때문)\n"
        "\n"
        "예:\n"
        "  tavlo-app --headless 왼쪽.txt 오른쪽.txt --steps \"dump; keys {F8}; dump\"\n"
        "\n"
        "문자로 된 차이는 명령줄 버전 tavlo-cli (tavlo-cli --help)로 얻을 수 있습니다.\n",
    .see_help =
        [](std::string_view program) {
            // program is inserted just before --help. Example: "tavlo-cli" gives "자세한 내용은
            // tavlo-cli --help를 참고하세요."
            return fmt::format("자세한 내용은 {program} --help를 참고하세요.", "program"_a = program);
        },
    .option_requires_number =
        [](std::string_view option) {
            // Example: "--context" gives "--context에는 숫자를 지정하세요".
            return fmt::format("{option}에는 숫자를 지정하세요", "option"_a = option);
        },
    .option_not_a_number =
        [](std::string_view option, std::string_view value) {
            // The value sits in single quotes, so an empty or blank value still shows as ''.
            // Example: "-U" and "abc" give "-U의 값 'abc'은(는) 숫자가 아닙니다".
            return fmt::format("{option}의 값 '{value}'은(는) 숫자가 아닙니다", "option"_a = option,
                               "value"_a = value);
        },
    .option_requires_value =
        [](std::string_view option) {
            // Used for options that take any value rather than a number. The wording otherwise
            // matches option_requires_number.
            return fmt::format("{option}에는 값을 지정하세요", "option"_a = option);
        },
    .bad_color =
        [](std::string_view given) {
            // The three accepted words are literal text, not generated from the parser. given
            // appears after 지정: inside the parentheses.
            return fmt::format("--color에는 auto, always, never 중 하나를 지정하세요 (지정: {given})",
                               "given"_a = given);
        },
    .none_given = "없음",
    .bad_lang =
        [](std::string_view given) {
            // These six codes are literal. They must match the codes array in lang.cpp and the
            // --lang line of usage_cli, or the message will list languages the parser does not
            // accept.
            return fmt::format("--lang에는 ja, en, nl, pt-BR, zh-CN, ko 중 하나를 지정하세요 (지정: {given})",
                               "given"_a = given);
        },
    .unknown_option =
        [](std::string_view option) {
            // Example: "--foo" gives "알 수 없는 옵션입니다: --foo".
            return fmt::format("알 수 없는 옵션입니다: {option}", "option"_a = option);
        },
    .git_external_arg_count =
        [](std::size_t given) {
            // The 7 is literal text, and given is the only number filled in. Example: given 3 ends
            // the text with "(지정된 수: 3개)".
            return fmt::format(
                "--git-external에는 git이 넘기는 7개의 인수가 필요합니다 (지정된 수: {given}개)",
                "given"_a = given);
        },
    .need_two_files =
        [](std::size_t given) {
            // The counter 개 follows the count, with no singular form. Example: given 1 gives "(지정된
            // 수: 1개)".
            return fmt::format("비교할 파일 2개를 지정하세요 (지정된 수: {given}개)", "given"_a = given);
        },
    .need_two_folders =
        [](std::size_t given) {
            // Same shape as need_two_files, with 폴더 in place of 파일.
            return fmt::format("비교할 폴더 2개를 지정하세요 (지정된 수: {given}개)", "given"_a = given);
        },
    .stdin_one_side_only = "표준 입력(-)은 한쪽에만 사용할 수 있습니다",
    .stdin_not_with_folders = "폴더 비교(-r)에서는 표준 입력(-)을 사용할 수 없습니다",
    .too_many_labels = "--label은 2개까지입니다 (첫 번째는 왼쪽, 두 번째는 오른쪽)",
    .width_too_small = "--width는 20 이상으로 지정하세요",
    .stdin_read_failed =
        [](std::string_view reason) {
            // reason follows the colon unchanged.
            return fmt::format("표준 입력을 읽을 수 없습니다: {reason}", "reason"_a = reason);
        },
    .is_a_folder =
        [](std::string_view path) {
            // Tells the user to add -r. The path takes the topic particle in both forms, 은(는).
            return fmt::format("{path}은(는) 폴더입니다. 폴더끼리 비교하려면 -r을 붙이세요", "path"_a = path);
        },
    .file_not_found = "파일이 없습니다",
    .permission_denied = "읽기 권한이 없습니다",
    .file_cut_short = "비교하는 동안 파일이 짧아졌습니다",
    .strict_difference = [](std::string_view text) { return fmt::format("차이: {text}", "text"_a = text); },
    .left_label = "왼쪽",
    .right_label = "오른쪽",
    .stat_side =
        [](std::string_view label, std::string_view name, std::string_view encoding,
           std::string_view line_ending, std::size_t lines, bool final_newline) {
            // clause is empty when final_newline is true. Unlike the GUI's side_summary, the text
            // ends with "\n". Example: 왼쪽, a.txt, UTF-8, LF, 10 and false give "왼쪽: a.txt (UTF-8,
            // LF, 10줄, 파일 끝에 줄바꿈 없음)\n".
            return fmt::format("{label}: {name} ({encoding}, {line_ending}, {lines}줄{clause})\n",
                               "label"_a = label, "name"_a = name, "encoding"_a = encoding,
                               "line_ending"_a = line_ending, "lines"_a = lines,
                               "clause"_a = final_newline ? "" : ", 파일 끝에 줄바꿈 없음");
        },
    .stat_summary =
        [](std::size_t hunks, std::size_t changed, std::size_t removed, std::size_t added) {
            // The hunk count takes the counter 곳, and the line counts take 줄. Example: 2, 1, 0, 3
            // give "차이 2곳: 변경 1줄, 삭제 0줄, 추가 3줄\n".
            return fmt::format("차이 {hunks}곳: 변경 {changed}줄, 삭제 {removed}줄, 추가 {added}줄\n",
                               "hunks"_a = hunks, "changed"_a = changed, "removed"_a = removed,
                               "added"_a = added);
        },
    .no_differences_cli = "차이가 없습니다",
    .no_differences_but =
        [](std::string_view list) {
            // The list sits in parentheses. Unlike the GUI's no_differences, there is no period
            // and no newline.
            return fmt::format("차이가 없습니다 (다만 다음이 다릅니다: {list})", "list"_a = list);
        },
    .other_differences_cli =
        [](std::string_view list) { return fmt::format("그 밖의 차이: {list}", "list"_a = list); },
    .binary_files_differ =
        [](std::string_view left, std::string_view right) {
            // Both file names take particles written in both forms, 과(와) and 이(가). Example:
            // "a.bin" and "b.bin" give "바이너리 파일 a.bin과(와) b.bin이(가) 다릅니다".
            return fmt::format("바이너리 파일 {left}과(와) {right}이(가) 다릅니다", "left"_a = left,
                               "right"_a = right);
        },
    .binary_first_difference_cli =
        [](std::string_view hex_offset, std::uint64_t offset, std::string_view amount, std::size_t ranges) {
            // Here offset is a raw std::uint64_t, which fmt prints in decimal, while hex_offset
            // and amount arrive as text. Example: "10", 16, "4바이트" and 1 give "0x10 (16) 바이트부터
            // 다릅니다. 다른 바이트: 4바이트 (1곳)".
            return fmt::format(
                "0x{hex_offset} ({offset}) 바이트부터 다릅니다. 다른 바이트: {amount} ({ranges}곳)",
                "hex_offset"_a = hex_offset, "offset"_a = offset, "amount"_a = amount, "ranges"_a = ranges);
        },
    .only_right =
        [](std::string_view name) { return fmt::format("오른쪽에만 있음: {name}", "name"_a = name); },
    .only_left = [](std::string_view name) { return fmt::format("왼쪽에만 있음: {name}", "name"_a = name); },
    .kind_folder = "폴더",
    .kind_file = "파일",
    .type_differs =
        [](std::string_view name, std::string_view left_kind, std::string_view right_kind) {
            // Example: "src", "폴더" and "파일" give "종류가 다름: src (왼쪽은 폴더, 오른쪽은 파일)".
            return fmt::format("종류가 다름: {name} (왼쪽은 {left_kind}, 오른쪽은 {right_kind})",
                               "name"_a = name, "left_kind"_a = left_kind, "right_kind"_a = right_kind);
        },
    .cannot_compare =
        [](std::string_view name, std::string_view reason) {
            // Example: "x.txt" and "읽기 권한이 없습니다" give "비교할 수 없음: x.txt (읽기 권한이 없습니다)".
            return fmt::format("비교할 수 없음: {name} ({reason})", "name"_a = name, "reason"_a = reason);
        },
    .folder_total =
        [](std::size_t changed, std::size_t added, std::size_t removed, std::size_t other, std::size_t same) {
            // The counts carry no counter word, and same is shown apart in parentheses. Example:
            // 1, 2, 0, 0, 5 give "합계: 변경 1, 추가 2, 삭제 0, 기타 0 (같음 5)".
            return fmt::format(
                "합계: 변경 {changed}, 추가 {added}, 삭제 {removed}, 기타 {other} (같음 {same})",
                "changed"_a = changed, "added"_a = added, "removed"_a = removed, "other"_a = other,
                "same"_a = same);
        },
    .folder_no_differences =
        [](std::size_t same) { return fmt::format("차이가 없습니다 (파일 {same}개)", "same"_a = same); },
    .line_counts =
        [](std::size_t changed, std::size_t removed, std::size_t added) {
            // The same order and counter as the line part of stat_summary (changed, removed,
            // added), but without a hunk count or newline. Example: 2, 0, 1 give "변경 2줄, 삭제 0줄, 추가
            // 1줄".
            return fmt::format("변경 {changed}줄, 삭제 {removed}줄, 추가 {added}줄", "changed"_a = changed,
                               "removed"_a = removed, "added"_a = added);
        },
    .changed_entry =
        [](std::string_view name, std::string_view detail) {
            // detail is placed in parentheses as given. Example: "a.txt" and "변경 2줄" give "변경:
            // a.txt (변경 2줄)".
            return fmt::format("변경: {name} ({detail})", "name"_a = name, "detail"_a = detail);
        },
    .changed_binary_entry =
        [](std::string_view name, std::string_view amount) {
            // Marks the entry as binary and shows amount as finished text. Example: "b.bin" and
            // "4바이트" give "변경: b.bin (바이너리, 다른 바이트: 4바이트)".
            return fmt::format("변경: {name} (바이너리, 다른 바이트: {amount})", "name"_a = name,
                               "amount"_a = amount);
        },
    .unmerged_file =
        [](std::string_view path) { return fmt::format("* 충돌 중인 파일: {path}", "path"_a = path); },
};

} // namespace tavlo::catalog
