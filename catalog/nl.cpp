// Dutch texts of both programs.

#include "catalog/instances.hpp"

#include <fmt/format.h>

namespace tavlo::catalog {

using namespace fmt::literals;

// The Dutch record for the windowed program, with the same designator-order rule as every other
// language's record. Where a Dutch noun changes with a count, the lambda tests count == 1 and
// chooses between two whole format strings. So 0 and every count above 1 take the plural form, as
// in "0 regels". Both branches must pass the same named arguments, or the branch lacking one fails
// in fmt.
constexpr GuiTexts nl_gui{
    .choose_left_file = "Kies het linkerbestand of zet het hier neer",
    .choose_right_file = "Kies het rechterbestand of zet het hier neer",
    .choose_left_folder = "Kies de linkermap of zet die hier neer",
    .choose_right_folder = "Kies de rechtermap of zet die hier neer",
    .open_left_file = "Linkerbestand openen",
    .open_right_file = "Rechterbestand openen",
    .open_left_folder = "Linkermap openen",
    .open_right_folder = "Rechtermap openen",
    .exclude_placeholder = "bijv. target, node_modules, *.log",
    .could_not_read_file =
        [](std::string_view name, std::string_view reason) {
            // Dutch puts the verb last, so the name sits mid-sentence. Example: "a.txt" and "geen
            // leesrechten" give "Kan a.txt niet lezen: geen leesrechten".
            return fmt::format("Kan {name} niet lezen: {reason}", "name"_a = name, "reason"_a = reason);
        },
    .opened_as_binary = "Dit is een binair bestand en is daarom geopend in de binaire vergelijking.",
    .clipboard_name = "Klembord",
    .clipboard_read_failed = "Kan geen tekst van het klembord lezen",
    .sample_left_name = "Voorbeeld (voor).txt",
    .sample_right_name = "Voorbeeld (na).txt",
    .opened_from_folder =
        [](std::string_view name) {
            // The text names the tab as "Map", which is tab_folder's label; if tab_folder changes,
            // this sentence should change with it. Example: "b.txt" gives "b.txt uit de map
            // geopend. Ga via het tabblad Map terug naar de lijst."
            return fmt::format("{name} uit de map geopend. Ga via het tabblad Map terug naar de lijst.",
                               "name"_a = name);
        },
    .tab_text = "Tekst",
    .tab_binary = "Binair",
    .tab_folder = "Map",
    .swap_label = "Wisselen",
    .swap_tooltip = "Links en rechts wisselen",
    .prev_label = "Vorige",
    .prev_tooltip = "Vorig verschil (Alt+↑ / F7)",
    .next_label = "Volgende",
    .next_tooltip = "Volgend verschil (Alt+↓ / F8)",
    .collapse_label = "Ongewijzigde regels verbergen",
    .collapse_tooltip =
        [](std::size_t context) {
            // This lambda has no count == 1 branch, so context 1 still reads "alleen 1 regels rond
            // elk verschil tonen". Context 3 gives "alleen 3 regels rond elk verschil tonen".
            return fmt::format(
                "Ongewijzigde regels verbergen en alleen {context} regels rond elk verschil tonen",
                "context"_a = context);
        },
    .refresh_label = "Opnieuw vergelijken",
    .refresh_tooltip = "De inhoud van de mappen opnieuw vergelijken (F5)",
    .only_label = "Alleen verschillen",
    .only_tooltip = "Alleen items met verschillen tonen",
    .ignore_ws_label = "Witruimte negeren",
    .ignore_ws_tooltip = "Verschillen in witruimte negeren (aanwezigheid, hoeveelheid en soort)",
    .ignore_case_label = "Hoofdletters negeren",
    .ignore_case_tooltip = "Verschil tussen hoofdletters en kleine letters negeren",
    .open_label = "Openen",
    .open_file_tooltip = "Bestand openen",
    .open_folder_tooltip = "Map openen",
    .paste_label = "Plakken",
    .paste_tooltip = "Tekst van het klembord gebruiken",
    .side_summary =
        [](std::string_view encoding, std::string_view line_ending, std::size_t lines) {
            // Only exactly one line takes "regel". Example: "UTF-8", "LF" and 1 give "UTF-8 · LF ·
            // 1 regel"; with 0 or 120 lines the text ends in "regels".
            return lines == 1
                       ? fmt::format("{encoding} · {line_ending} · {lines} regel", "encoding"_a = encoding,
                                     "line_ending"_a = line_ending, "lines"_a = lines)
                       : fmt::format("{encoding} · {line_ending} · {lines} regels", "encoding"_a = encoding,
                                     "line_ending"_a = line_ending, "lines"_a = lines);
        },
    .no_final_newline_suffix = " · geen regeleinde aan het eind",
    .close_tooltip = "Sluiten",
    .exclude_label = "Uitgesloten namen",
    .exclude_hint = "Gebruik * en ? als jokertekens; scheid namen met ,",
    .difference_position =
        [](std::size_t index, std::size_t total) {
            // Dutch keeps the index before the total. Example: index 2 and total 5 give "Verschil
            // 2 van 5".
            return fmt::format("Verschil {index} van {total}", "index"_a = index, "total"_a = total);
        },
    .lines_changed =
        [](std::size_t count) {
            // 1 gives "1 regel gewijzigd", and 3 gives "3 regels gewijzigd".
            return count == 1 ? fmt::format("{count} regel gewijzigd", "count"_a = count)
                              : fmt::format("{count} regels gewijzigd", "count"_a = count);
        },
    .lines_removed =
        [](std::size_t count) {
            // The same branch on one as lines_changed: 0 gives "0 regels verwijderd", and 1 gives
            // "1 regel verwijderd".
            return count == 1 ? fmt::format("{count} regel verwijderd", "count"_a = count)
                              : fmt::format("{count} regels verwijderd", "count"_a = count);
        },
    .lines_added =
        [](std::size_t count) {
            // The same branch again: 1 gives "1 regel toegevoegd", and 2 gives "2 regels
            // toegevoegd".
            return count == 1 ? fmt::format("{count} regel toegevoegd", "count"_a = count)
                              : fmt::format("{count} regels toegevoegd", "count"_a = count);
        },
    .other_differences =
        [](std::string_view list) { return fmt::format("Andere verschillen: {list}", "list"_a = list); },
    .list_separator = ", ",
    .navigation_hint = "Druk op Alt+↑ / Alt+↓ (F7 / F8) om naar het vorige of volgende verschil te gaan",
    .binary_sizes =
        [](std::string_view left, std::string_view right) {
            // Both sizes arrive as text. Example: "10 bytes" and "12 bytes" give "Links 10 bytes ·
            // Rechts 12 bytes".
            return fmt::format("Links {left} · Rechts {right}", "left"_a = left, "right"_a = right);
        },
    .binary_different =
        [](std::string_view amount) { return fmt::format("Verschillend: {amount}", "amount"_a = amount); },
    .binary_first_difference =
        [](std::string_view hex_offset, std::string_view offset) {
            // The "0x" is literal, so hex_offset comes without a prefix. Example: "1f" and "31"
            // give "Eerste verschil op 0x1f (31)".
            return fmt::format("Eerste verschil op 0x{hex_offset} ({offset})", "hex_offset"_a = hex_offset,
                               "offset"_a = offset);
        },
    .binary_hint = "Vergelijkt bytes op dezelfde positie",
    .folder_changed_count =
        [](std::size_t count) { return fmt::format("Gewijzigd: {count}", "count"_a = count); },
    .folder_added_count =
        [](std::size_t count) { return fmt::format("Toegevoegd: {count}", "count"_a = count); },
    .folder_removed_count =
        [](std::size_t count) { return fmt::format("Verwijderd: {count}", "count"_a = count); },
    .folder_other_count = [](std::size_t count) { return fmt::format("Overig: {count}", "count"_a = count); },
    .folder_same_count = [](std::size_t count) { return fmt::format("Gelijk: {count}", "count"_a = count); },
    .folder_open_hint = "Dubbelklik op een bestand om de inhoud te vergelijken",
    .folder_mode_hint = "Vergelijkt de bestanden in twee mappen",
    .try_sample = "Probeer een voorbeeld",
    .text_empty_title = "Kies twee tekstbestanden om te vergelijken",
    .text_empty_hint = "Zet twee bestanden tegelijk neer om ze links en rechts te laden.",
    .no_differences = "Geen verschillen.",
    .no_differences_ignored = "Geen verschillen (afgezien van de genegeerde).",
    .however_these_differ =
        [](std::string_view list) { return fmt::format(" Wel verschillen: {list}.", "list"_a = list); },
    .besides_lines_these_differ =
        [](std::string_view list) {
            // This text has no leading space, whereas however_these_differ starts with " Wel" so
            // it can follow another sentence directly.
            return fmt::format("Naast de inhoud van de regels verschillen ook: {list}.", "list"_a = list);
        },
    .binary_empty_title = "Kies twee bestanden om te vergelijken",
    .binary_empty_hint =
        "Vergelijkt afbeeldingen, uitvoerbare bestanden en andere bestanden byte voor byte op dezelfde positie, en toont ze naast elkaar in hex.",
    .binary_identical = "Geen verschillen. De twee bestanden zijn identiek.",
    .binary_sizes_differ =
        [](std::string_view left, std::string_view right) {
            // Example: "10 bytes" and "12 bytes" give "De groottes verschillen (links 10 bytes,
            // rechts 12 bytes)."
            return fmt::format("De groottes verschillen (links {left}, rechts {right}).", "left"_a = left,
                               "right"_a = right);
        },
    .folder_empty_title = "Kies twee mappen om te vergelijken",
    .folder_empty_hint = "Zet twee mappen tegelijk neer om ze links en rechts te laden.",
    .comparing = "Bezig met vergelijken…",
    .folders_identical = "Geen verschillen. De twee mappen hebben dezelfde inhoud.",
    .binary_entry_name =
        [](std::string_view name) { return fmt::format("{name}  (binair)", "name"_a = name); },
    .folded_lines =
        [](std::size_t count) {
            // Only the noun changes; the adjective ongewijzigde is the same in both branches.
            // Count 1 gives "⋯ 1 ongewijzigde regel ⋯", and 4 gives "⋯ 4 ongewijzigde regels ⋯".
            return count == 1 ? fmt::format("⋯ {count} ongewijzigde regel ⋯", "count"_a = count)
                              : fmt::format("⋯ {count} ongewijzigde regels ⋯", "count"_a = count);
        },
    .status_same = "Gelijk",
    .status_changed = "Gewijzigd",
    .status_added = "Toegevoegd",
    .status_removed = "Verwijderd",
    .status_type_differs = "Ander type",
    .status_error = "Fout",
    .left_not_folder =
        [](std::string_view path) {
            // Example: "C:\a" gives "Het linkerpad C:\a is geen map". right_not_folder differs
            // only in rechterpad.
            return fmt::format("Het linkerpad {path} is geen map", "path"_a = path);
        },
    .right_not_folder =
        [](std::string_view path) {
            // The same sentence as left_not_folder with the other side's word; edit both together.
            return fmt::format("Het rechterpad {path} is geen map", "path"_a = path);
        },
    .could_not_read_entry =
        [](std::string_view name, std::string_view reason) {
            // Same wording as could_not_read_file, but the two are separate fields, so changing
            // one leaves the other as it was.
            return fmt::format("Kan {name} niet lezen: {reason}", "name"_a = name, "reason"_a = reason);
        },
    .meta_encoding =
        [](std::string_view left, std::string_view right) {
            // Starts lower-case because callers join these items with list_separator into a list
            // such as the one after "Andere verschillen:". Example: "codering (UTF-8 →
            // Shift_JIS)".
            return fmt::format("codering ({left} → {right})", "left"_a = left, "right"_a = right);
        },
    .meta_line_endings =
        [](std::string_view left, std::string_view right) {
            // Example: CRLF against LF gives "regeleinden (CRLF → LF)". The plural noun is used
            // here because the text concerns a file's line endings as a whole.
            return fmt::format("regeleinden ({left} → {right})", "left"_a = left, "right"_a = right);
        },
    .meta_final_newline =
        [](std::string_view left, std::string_view right) {
            // Receives yes or no (ja / nee). A final newline only on the left gives "regeleinde
            // aan het eind (ja → nee)".
            return fmt::format("regeleinde aan het eind ({left} → {right})", "left"_a = left,
                               "right"_a = right);
        },
    .yes = "ja",
    .no = "nee",
    .utf8_bom_name = "UTF-8 (met BOM)",
    .mixed_line_endings = "Gemengd",
    .n_bytes =
        [](std::uint64_t count) {
            // The test for one is made on the raw count, before group_digits formats it with '.'
            // as the separator. So only a count of exactly 1 reads "byte", and every other count
            // reads "bytes".
            return count == 1 ? fmt::format("{count} byte", "count"_a = group_digits(count, '.'))
                              : fmt::format("{count} bytes", "count"_a = group_digits(count, '.'));
        },
};

// The Dutch record for the command-line program. Each usage text is one literal joined from
// adjacent string literals, and every line ends in its own "\n". The --lang line and bad_lang name
// the six codes as literal text; they must stay equal to the codes array in lang.cpp. The 20 in
// width_too_small and the 7 in git_external_arg_count are literal too.
constexpr CliTexts nl_cli{
    .usage_cli =
        "Gebruik: tavlo-cli [opties] <linkerbestand> <rechterbestand>\n"
        "         tavlo-cli -r [opties] <linkermap> <rechtermap>\n"
        "\n"
        "Vergelijkt twee bestanden en toont de verschillen.\n"
        "Tekstbestanden worden regel voor regel vergeleken; de tekencodering (UTF-8, UTF-16, Shift_JIS) en de regeleinden worden automatisch herkend.\n"
        "Binaire bestanden worden byte voor byte op dezelfde positie vergeleken.\n"
        "Geef - op als bestand om het van standaardinvoer te lezen (aan één kant).\n"
        "\n"
        "Uitvoer:\n"
        "  -u, --unified             in unified-formaat tonen (standaard)\n"
        "  -y, --side-by-side        de twee bestanden naast elkaar tonen\n"
        "      --stat                alleen het aantal verschillen tonen\n"
        "  -q, --quiet               niets tonen, alleen de afsluitcode teruggeven\n"
        "      --hex                 de verschillende delen van binaire bestanden als hexdump tonen\n"
        "\n"
        "Vergelijken:\n"
        "  -w, --ignore-whitespace   verschillen in witruimte negeren (aanwezigheid, aantal en soort)\n"
        "  -i, --ignore-case         geen onderscheid maken tussen hoofdletters en kleine letters\n"
        "      --strict              ook verschillen in tekencodering, regeleinden en het regeleinde aan het eind als verschil tellen\n"
        "\n"
        "Mappen vergelijken:\n"
        "  -r, --recursive           de inhoud van twee mappen recursief vergelijken\n"
        "  -x, --exclude <patroon>   namen die niet worden vergeleken (* en ? zijn toegestaan; mag vaker worden opgegeven)\n"
        "\n"
        "Weergave:\n"
        "  -U, --context <regels>    aantal regels rond elk verschil (standaard: 3)\n"
        "  -W, --width <kolommen>    totale breedte bij naast elkaar tonen (standaard: de breedte van de terminal)\n"
        "  -L, --label <naam>        naam in de kopregels (de eerste voor links, de tweede voor rechts)\n"
        "      --color <wanneer>     kleuren gebruiken: auto (in een terminal; standaard), always, never\n"
        "      --lang <taal>         taal van de berichten: ja, en, nl, pt-BR, zh-CN, ko (standaard: de weergavetaal van het besturingssysteem)\n"
        "\n"
        "Met git:\n"
        "      --git-external        de 7 argumenten accepteren die git aan een externe diff doorgeeft\n"
        "                            voorbeeld: git -c diff.external=\"tavlo-cli --git-external\" diff\n"
        "\n"
        "  -h, --help                deze uitleg tonen\n"
        "  -V, --version             de versie tonen\n"
        "\n"
        "Afsluitcodes:\n"
        "  0  geen verschillen\n"
        "  1  er zijn verschillen\n"
        "  2  fout (bestand ontbreekt, ongeldige optie enz.)\n"
        "  Met --git-external wordt ook bij verschillen 0 teruggegeven (zodat git niet stopt).\n"
        "\n"
        "Voorbeelden:\n",
    .usage_app =
        "Gebruik: tavlo-app [opties] [links] [rechts]\n"
        "\n"
        "Geef twee bestanden (of mappen) op om ze te openen en te vergelijken.\n"
        "\n"
        "Opties:\n"
        "  --headless               met stappen bedienen zonder een venster te tonen (gebruikt het instellingenbestand en het klembord niet)\n"
        "  --steps \"<stappen>\"      headless stappen (gescheiden door ;)\n"
        "  --steps-file <bestand>   headless stappen (één per regel; regels die met # beginnen worden overgeslagen)\n"
        "  --size <breedte>x<hoogte>  grootte van het headless scherm (standaard 1180x700)\n"
        "  -h, --help               dit gebruik tonen (voeg --lang <taal> toe om het in die taal te tonen)\n"
        "\n"
        "Headless stappen:\n"
        "  click x y / dclick x y / rclick x y   op een positie klikken, dubbelklikken of rechtsklikken\n"
        "  hover x y                             de muis naar een positie bewegen zonder te klikken\n"
        "  click-label <naam>                    een knop of ander onderdeel op zijn zichtbare naam zoeken en erop klikken\n"
        "  hover-label <naam>                    een onderdeel zoeken zoals bij click-label en de muis erboven bewegen zonder te klikken\n"
        "  keys <toetsen>                        toetsen indrukken (zoals SendKeys: ^ Ctrl, + Shift, % Alt, {ENTER}, {DOWN 25} enz.)\n"
        "  type <tekst>                          tekst typen\n"
        "  clipboard <tekst>                     de inhoud van het klembord instellen voor de knop Plakken en Ctrl+V\n"
        "  clipboard-file <bestand>              hetzelfde (de inhoud van een bestand)\n"
        "  sleep <milliseconden>                 de tijd vooruitzetten\n"
        "  theme <light|dark>                    lichte of donkere kleuren gebruiken (standaard licht)\n"
        "  dump                                  het zichtbare vergelijkingsresultaat als tekst schrijven\n"
        "  (shot is niet beschikbaar, omdat de Qt-versie het scherm niet als afbeelding kan opslaan)\n"
        "\n"
        "Voorbeeld:\n"
        "  tavlo-app --headless links.txt rechts.txt --steps \"dump; keys {F8}; dump\"\n"
        "\n"
        "Gebruik voor een tekstuele diff de opdrachtregelversie tavlo-cli (tavlo-cli --help).\n",
    .see_help =
        [](std::string_view program) {
            // Example: "tavlo-app" gives "Zie tavlo-app --help voor details."
            return fmt::format("Zie {program} --help voor details.", "program"_a = program);
        },
    .option_requires_number =
        [](std::string_view option) {
            // Example: "--context" gives "--context vereist een getal".
            return fmt::format("{option} vereist een getal", "option"_a = option);
        },
    .option_not_a_number =
        [](std::string_view option, std::string_view value) {
            // Error texts in this record start in lower case (here "de waarde"), while result
            // lines such as no_differences_cli start with a capital. The quotes keep an empty
            // value visible.
            return fmt::format("de waarde '{value}' van {option} is geen getal", "option"_a = option,
                               "value"_a = value);
        },
    .option_requires_value =
        [](std::string_view option) {
            // The same shape as option_requires_number, with waarde in place of getal.
            return fmt::format("{option} vereist een waarde", "option"_a = option);
        },
    .bad_color =
        [](std::string_view given) {
            // The three accepted words are fixed text. Example: "soms" gives "--color moet auto,
            // always of never zijn (opgegeven: soms)".
            return fmt::format("--color moet auto, always of never zijn (opgegeven: {given})",
                               "given"_a = given);
        },
    .none_given = "niets",
    .bad_lang =
        [](std::string_view given) {
            // The six codes here must match the --lang line of usage_cli and the codes array in
            // lang.cpp. Nothing in the code keeps them aligned.
            return fmt::format("--lang moet een van ja, en, nl, pt-BR, zh-CN, ko zijn (opgegeven: {given})",
                               "given"_a = given);
        },
    .unknown_option =
        [](std::string_view option) { return fmt::format("onbekende optie: {option}", "option"_a = option); },
    .git_external_arg_count =
        [](std::size_t given) {
            // Only given is filled in. Example: 3 gives "--git-external vereist de 7 argumenten
            // die git doorgeeft (3 opgegeven)".
            return fmt::format("--git-external vereist de 7 argumenten die git doorgeeft ({given} opgegeven)",
                               "given"_a = given);
        },
    .need_two_files =
        [](std::size_t given) {
            // Example: 1 gives "geef de twee bestanden op die je wilt vergelijken (1 opgegeven)".
            // need_two_folders differs only in mappen.
            return fmt::format("geef de twee bestanden op die je wilt vergelijken ({given} opgegeven)",
                               "given"_a = given);
        },
    .need_two_folders =
        [](std::size_t given) {
            // The same sentence as need_two_files with mappen. There is no plural branch, because
            // given only appears before opgegeven.
            return fmt::format("geef de twee mappen op die je wilt vergelijken ({given} opgegeven)",
                               "given"_a = given);
        },
    .stdin_one_side_only = "standaardinvoer (-) kan maar aan één kant worden gebruikt",
    .stdin_not_with_folders =
        "standaardinvoer (-) kan niet worden gebruikt bij het vergelijken van mappen (-r)",
    .too_many_labels =
        "--label kan hooguit twee keer worden opgegeven (de eerste voor links, de tweede voor rechts)",
    .width_too_small = "--width moet 20 of meer zijn",
    .stdin_read_failed =
        [](std::string_view reason) {
            // reason follows the colon as given.
            return fmt::format("kan standaardinvoer niet lezen: {reason}", "reason"_a = reason);
        },
    .is_a_folder =
        [](std::string_view path) {
            // Two sentences in one text. Example: "src" gives "src is een map. Voeg -r toe om
            // mappen te vergelijken".
            return fmt::format("{path} is een map. Voeg -r toe om mappen te vergelijken", "path"_a = path);
        },
    .file_not_found = "het bestand bestaat niet",
    .permission_denied = "geen leesrechten",
    .file_cut_short = "het bestand werd korter tijdens het vergelijken",
    .strict_difference =
        [](std::string_view text) { return fmt::format("Verschil: {text}", "text"_a = text); },
    .left_label = "Links",
    .right_label = "Rechts",
    .stat_side =
        [](std::string_view label, std::string_view name, std::string_view encoding,
           std::string_view line_ending, std::size_t lines, bool final_newline) {
            // lines_word is whatever plural returns for lines and the two forms. It sits right
            // after the number. clause is empty when final_newline is true; otherwise it adds ",
            // geen regeleinde aan het eind" before the closing parenthesis. The text ends in "\n".
            return fmt::format("{label}: {name} ({encoding}, {line_ending}, {lines} {lines_word}{clause})\n",
                               "label"_a = label, "name"_a = name, "encoding"_a = encoding,
                               "line_ending"_a = line_ending, "lines"_a = lines,
                               "clause"_a = final_newline ? "" : ", geen regeleinde aan het eind",
                               "lines_word"_a = plural(lines, "regel", "regels"));
        },
    .stat_summary =
        [](std::size_t hunks, std::size_t changed, std::size_t removed, std::size_t added) {
            // Each of the four counts gets its own plural call, so every number carries its own
            // noun. Named arguments let the call list them in any order. The trailing "\n" matches
            // stat_side.
            return fmt::format(
                "{hunks} {hunks_word}: {changed} {changed_word} gewijzigd, {removed} {removed_word} verwijderd, {added} {added_word} toegevoegd\n",
                "hunks"_a = hunks, "changed"_a = changed, "removed"_a = removed, "added"_a = added,
                "hunks_word"_a = plural(hunks, "verschil", "verschillen"),
                "changed_word"_a = plural(changed, "regel", "regels"),
                "removed_word"_a = plural(removed, "regel", "regels"),
                "added_word"_a = plural(added, "regel", "regels"));
        },
    .no_differences_cli = "Geen verschillen",
    .no_differences_but =
        [](std::string_view list) {
            // The list goes inside parentheses, with no period or newline. Example: "codering
            // (UTF-8 → Shift_JIS)" gives "Geen verschillen (wel verschillen: codering (UTF-8 →
            // Shift_JIS))".
            return fmt::format("Geen verschillen (wel verschillen: {list})", "list"_a = list);
        },
    .other_differences_cli =
        [](std::string_view list) { return fmt::format("Andere verschillen: {list}", "list"_a = list); },
    .binary_files_differ =
        [](std::string_view left, std::string_view right) {
            // Example: "a.bin" and "b.bin" give "Binaire bestanden a.bin en b.bin verschillen".
            return fmt::format("Binaire bestanden {left} en {right} verschillen", "left"_a = left,
                               "right"_a = right);
        },
    .binary_first_difference_cli =
        [](std::string_view hex_offset, std::uint64_t offset, std::string_view amount, std::size_t ranges) {
            // offset is a raw std::uint64_t, which fmt prints in decimal. hex_offset and amount
            // are text. ranges_word comes from plural with plek and plekken, and sits after the
            // ranges count.
            return fmt::format(
                "Verschilt vanaf byte 0x{hex_offset} ({offset}). Verschillende bytes: {amount} ({ranges} {ranges_word})",
                "hex_offset"_a = hex_offset, "offset"_a = offset, "amount"_a = amount, "ranges"_a = ranges,
                "ranges_word"_a = plural(ranges, "plek", "plekken"));
        },
    .only_right = [](std::string_view name) { return fmt::format("Alleen rechts: {name}", "name"_a = name); },
    .only_left = [](std::string_view name) { return fmt::format("Alleen links: {name}", "name"_a = name); },
    .kind_folder = "map",
    .kind_file = "bestand",
    .type_differs =
        [](std::string_view name, std::string_view left_kind, std::string_view right_kind) {
            // Example: "src", "map" and "bestand" give "Ander type: src (links: map, rechts:
            // bestand)". kind_folder and kind_file are lower-case so they read well inside the
            // parentheses.
            return fmt::format("Ander type: {name} (links: {left_kind}, rechts: {right_kind})",
                               "name"_a = name, "left_kind"_a = left_kind, "right_kind"_a = right_kind);
        },
    .cannot_compare =
        [](std::string_view name, std::string_view reason) {
            // Example: "x.txt" and "geen leesrechten" give "Kan niet vergelijken: x.txt (geen
            // leesrechten)".
            return fmt::format("Kan niet vergelijken: {name} ({reason})", "name"_a = name,
                               "reason"_a = reason);
        },
    .folder_total =
        [](std::size_t changed, std::size_t added, std::size_t removed, std::size_t other, std::size_t same) {
            // The counts are followed by participles rather than nouns, so no plural handling is
            // needed. Example: 1, 2, 0, 0, 5 give "Totaal: 1 gewijzigd, 2 toegevoegd, 0
            // verwijderd, 0 overig (5 gelijk)".
            return fmt::format(
                "Totaal: {changed} gewijzigd, {added} toegevoegd, {removed} verwijderd, {other} overig ({same} gelijk)",
                "changed"_a = changed, "added"_a = added, "removed"_a = removed, "other"_a = other,
                "same"_a = same);
        },
    .folder_no_differences =
        [](std::size_t same) {
            // Only same == 1 reads "bestand". Example: 1 gives "Geen verschillen (1 bestand)", and
            // 0 gives "Geen verschillen (0 bestanden)".
            return same == 1 ? fmt::format("Geen verschillen ({same} bestand)", "same"_a = same)
                             : fmt::format("Geen verschillen ({same} bestanden)", "same"_a = same);
        },
    .line_counts =
        [](std::size_t changed, std::size_t removed, std::size_t added) {
            // The line part of stat_summary without the hunk count or the trailing newline. It
            // keeps the order changed, removed, added, with one plural call per count.
            return fmt::format(
                "{changed} {changed_word} gewijzigd, {removed} {removed_word} verwijderd, {added} {added_word} toegevoegd",
                "changed"_a = changed, "removed"_a = removed, "added"_a = added,
                "changed_word"_a = plural(changed, "regel", "regels"),
                "removed_word"_a = plural(removed, "regel", "regels"),
                "added_word"_a = plural(added, "regel", "regels"));
        },
    .changed_entry =
        [](std::string_view name, std::string_view detail) {
            // detail is placed in parentheses unchanged. Example: "a.txt" and "2 regels gewijzigd"
            // give "Gewijzigd: a.txt (2 regels gewijzigd)".
            return fmt::format("Gewijzigd: {name} ({detail})", "name"_a = name, "detail"_a = detail);
        },
    .changed_binary_entry =
        [](std::string_view name, std::string_view amount) {
            // Marks the entry as binary, with a semicolon before the byte amount. Example: "b.bin"
            // and "4 bytes" give "Gewijzigd: b.bin (binair; verschillende bytes: 4 bytes)".
            return fmt::format("Gewijzigd: {name} (binair; verschillende bytes: {amount})", "name"_a = name,
                               "amount"_a = amount);
        },
    .unmerged_file =
        [](std::string_view path) { return fmt::format("* Bestand met conflict: {path}", "path"_a = path); },
};

} // namespace tavlo::catalog
