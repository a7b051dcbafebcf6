// Portuguese (Brazil) texts of both programs.

#include "catalog/instances.hpp"

#include <fmt/format.h>

namespace tavlo::catalog {

using namespace fmt::literals;

// Builds the Brazilian Portuguese catalog as two constexpr objects: one for the windowed program's
// labels, tooltips and status lines, and one for the command-line program's usage, error and
// report messages. Each field is either a fixed string literal or a captureless lambda that
// formats a message with fmt named arguments (`_a`, brought in by the using-directive above).
// Count-dependent wording is chosen inline by comparing the count to 1, or by passing singular and
// plural words to `plural`. Designated initializers must follow the declaration order of the
// fields in GuiTexts and CliTexts, so new entries go in that same position.
constexpr GuiTexts pt_br_gui{
    .choose_left_file = "Escolha o arquivo da esquerda ou solte-o aqui",
    .choose_right_file = "Escolha o arquivo da direita ou solte-o aqui",
    .choose_left_folder = "Escolha a pasta da esquerda ou solte-a aqui",
    .choose_right_folder = "Escolha a pasta da direita ou solte-a aqui",
    .open_left_file = "Abrir arquivo da esquerda",
    .open_right_file = "Abrir arquivo da direita",
    .open_left_folder = "Abrir pasta da esquerda",
    .open_right_folder = "Abrir pasta da direita",
    .exclude_placeholder = "ex.: target, node_modules, *.log",
    .could_not_read_file =
        [](std::string_view name, std::string_view reason) {
            // Named arguments are matched by name, not position, so their order after the format
            // string does not matter. For example, name "a.txt" and reason "sem permissão de
            // leitura" give "Não foi possível ler a.txt: sem permissão de leitura".
            return fmt::format("Não foi possível ler {name}: {reason}", "name"_a = name, "reason"_a = reason);
        },
    .opened_as_binary = "Este é um arquivo binário, por isso foi aberto na comparação binária.",
    .clipboard_name = "Área de transferência",
    .clipboard_read_failed = "Não foi possível ler texto da área de transferência",
    .sample_left_name = "Exemplo (antes).txt",
    .sample_right_name = "Exemplo (depois).txt",
    .opened_from_folder =
        [](std::string_view name) {
            // The file name is placed at the start of the sentence without quotes. The second
            // sentence points the user back to the folder tab named by tab_folder.
            return fmt::format("{name} aberto a partir da pasta. Use a aba Pasta para voltar à lista.",
                               "name"_a = name);
        },
    .tab_text = "Texto",
    .tab_binary = "Binário",
    .tab_folder = "Pasta",
    .swap_label = "Trocar",
    .swap_tooltip = "Trocar esquerda e direita",
    .prev_label = "Anterior",
    .prev_tooltip = "Diferença anterior (Alt+↑ / F7)",
    .next_label = "Próxima",
    .next_tooltip = "Próxima diferença (Alt+↓ / F8)",
    .collapse_label = "Ocultar linhas inalteradas",
    .collapse_tooltip =
        [](std::size_t context) {
            // The context count is inserted as given. A context of 3 yields "…mostrar só 3 linhas
            // em volta de cada diferença".
            return fmt::format(
                "Ocultar as linhas inalteradas e mostrar só {context} linhas em volta de cada diferença",
                "context"_a = context);
        },
    .refresh_label = "Comparar de novo",
    .refresh_tooltip = "Comparar de novo o conteúdo das pastas (F5)",
    .only_label = "Só diferenças",
    .only_tooltip = "Mostrar só os itens com diferenças",
    .ignore_ws_label = "Ignorar espaços",
    .ignore_ws_tooltip = "Ignorar diferenças de espaços em branco (presença, quantidade e tipo)",
    .ignore_case_label = "Ignorar maiúsculas/minúsculas",
    .ignore_case_tooltip = "Ignorar a diferença entre maiúsculas e minúsculas",
    .open_label = "Abrir",
    .open_file_tooltip = "Abrir arquivo",
    .open_folder_tooltip = "Abrir pasta",
    .paste_label = "Colar",
    .paste_tooltip = "Usar o texto da área de transferência",
    .side_summary =
        [](std::string_view encoding, std::string_view line_ending, std::size_t lines) {
            // Only exactly one line takes the singular "linha"; zero and every larger count fall
            // to the plural branch. For example, ("UTF-8", "LF", 1) gives "UTF-8 · LF · 1 linha",
            // and ("UTF-8", "CRLF", 0) gives "UTF-8 · CRLF · 0 linhas".
            return lines == 1
                       ? fmt::format("{encoding} · {line_ending} · {lines} linha", "encoding"_a = encoding,
                                     "line_ending"_a = line_ending, "lines"_a = lines)
                       : fmt::format("{encoding} · {line_ending} · {lines} linhas", "encoding"_a = encoding,
                                     "line_ending"_a = line_ending, "lines"_a = lines);
        },
    .no_final_newline_suffix = " · sem quebra de linha no final",
    .close_tooltip = "Fechar",
    .exclude_label = "Nomes excluídos",
    .exclude_hint = "Use * e ? como curingas; separe os nomes com ,",
    .difference_position =
        [](std::size_t index, std::size_t total) {
            // Both numbers are printed exactly as passed; no bound or base adjustment happens
            // here. (2, 5) gives "Diferença 2 de 5".
            return fmt::format("Diferença {index} de {total}", "index"_a = index, "total"_a = total);
        },
    .lines_changed =
        [](std::size_t count) {
            // Singular only when count is exactly 1, so 0 reads "0 linhas alteradas". The same
            // rule holds for the removed and added variants below.
            return count == 1 ? fmt::format("{count} linha alterada", "count"_a = count)
                              : fmt::format("{count} linhas alteradas", "count"_a = count);
        },
    .lines_removed =
        [](std::size_t count) {
            // The same one-versus-other split as lines_changed, using the feminine
            // "removida/removidas" to agree with "linha".
            return count == 1 ? fmt::format("{count} linha removida", "count"_a = count)
                              : fmt::format("{count} linhas removidas", "count"_a = count);
        },
    .lines_added =
        [](std::size_t count) {
            // The same split again: 1 gives "1 linha adicionada", and any other count, including
            // 0, gives "linhas adicionadas".
            return count == 1 ? fmt::format("{count} linha adicionada", "count"_a = count)
                              : fmt::format("{count} linhas adicionadas", "count"_a = count);
        },
    .other_differences =
        [](std::string_view list) { return fmt::format("Outras diferenças: {list}", "list"_a = list); },
    .list_separator = ", ",
    .navigation_hint = "Pressione Alt+↑ / Alt+↓ (F7 / F8) para ir à diferença anterior ou à próxima",
    .binary_sizes =
        [](std::string_view left, std::string_view right) {
            // Both sizes arrive as already formatted text, so any digit grouping or unit comes
            // from the caller. ("1.024 bytes", "980 bytes") gives "Esquerda 1.024 bytes · Direita
            // 980 bytes".
            return fmt::format("Esquerda {left} · Direita {right}", "left"_a = left, "right"_a = right);
        },
    .binary_different =
        [](std::string_view amount) { return fmt::format("Diferentes: {amount}", "amount"_a = amount); },
    .binary_first_difference =
        [](std::string_view hex_offset, std::string_view offset) {
            // The "0x" prefix is written here, so hex_offset must contain only the hex digits.
            // Passing "0x1F" would print "0x0x1F". ("1F", "31") gives "Primeira diferença em 0x1F
            // (31)".
            return fmt::format("Primeira diferença em 0x{hex_offset} ({offset})", "hex_offset"_a = hex_offset,
                               "offset"_a = offset);
        },
    .binary_hint = "Compara os bytes na mesma posição",
    .folder_changed_count =
        [](std::size_t count) { return fmt::format("Alterados: {count}", "count"_a = count); },
    .folder_added_count =
        [](std::size_t count) { return fmt::format("Adicionados: {count}", "count"_a = count); },
    .folder_removed_count =
        [](std::size_t count) { return fmt::format("Removidos: {count}", "count"_a = count); },
    .folder_other_count = [](std::size_t count) { return fmt::format("Outros: {count}", "count"_a = count); },
    .folder_same_count = [](std::size_t count) { return fmt::format("Iguais: {count}", "count"_a = count); },
    .folder_open_hint = "Clique duas vezes em um arquivo para comparar o conteúdo",
    .folder_mode_hint = "Compara os arquivos de duas pastas",
    .try_sample = "Testar com um exemplo",
    .text_empty_title = "Escolha dois arquivos de texto para comparar",
    .text_empty_hint = "Solte dois arquivos de uma vez para carregá-los à esquerda e à direita.",
    .no_differences = "Nenhuma diferença.",
    .no_differences_ignored = "Nenhuma diferença (exceto as ignoradas).",
    .however_these_differ =
        [](std::string_view list) {
            // The text begins with a space and ends with a period, so appending it directly to a
            // sentence ending in a period, such as no_differences, leaves exactly one space
            // between the two sentences.
            return fmt::format(" Porém, há diferenças em: {list}.", "list"_a = list);
        },
    .besides_lines_these_differ =
        [](std::string_view list) {
            // Unlike however_these_differ, this one has no leading space and starts with a
            // capital, so it reads as a standalone sentence.
            return fmt::format("Além do conteúdo das linhas, há diferenças em: {list}.", "list"_a = list);
        },
    .binary_empty_title = "Escolha dois arquivos para comparar",
    .binary_empty_hint =
        "Compara imagens, executáveis e outros arquivos byte a byte na mesma posição e os mostra lado a lado em hexadecimal.",
    .binary_identical = "Nenhuma diferença. Os dois arquivos são idênticos.",
    .binary_sizes_differ =
        [](std::string_view left, std::string_view right) {
            // The sizes are preformatted strings, like in binary_sizes, and are shown in
            // parentheses with the side words in lowercase.
            return fmt::format("Os tamanhos são diferentes (esquerda {left}, direita {right}).",
                               "left"_a = left, "right"_a = right);
        },
    .folder_empty_title = "Escolha duas pastas para comparar",
    .folder_empty_hint = "Solte duas pastas de uma vez para carregá-las à esquerda e à direita.",
    .comparing = "Comparando…",
    .folders_identical = "Nenhuma diferença. As duas pastas têm o mesmo conteúdo.",
    .binary_entry_name =
        [](std::string_view name) { return fmt::format("{name}  (binário)", "name"_a = name); },
    .folded_lines =
        [](std::size_t count) {
            // The marker is framed by "⋯" on both sides. A count of 1 gives "⋯ 1 linha inalterada
            // ⋯"; 0 or more than 1 uses the plural.
            return count == 1 ? fmt::format("⋯ {count} linha inalterada ⋯", "count"_a = count)
                              : fmt::format("⋯ {count} linhas inalteradas ⋯", "count"_a = count);
        },
    .status_same = "Igual",
    .status_changed = "Alterado",
    .status_added = "Adicionado",
    .status_removed = "Removido",
    .status_type_differs = "Tipo diferente",
    .status_error = "Erro",
    .left_not_folder =
        [](std::string_view path) {
            // The path is inserted bare, with no quotes, between "esquerda" and "não é uma pasta".
            return fmt::format("O caminho da esquerda {path} não é uma pasta", "path"_a = path);
        },
    .right_not_folder =
        [](std::string_view path) {
            return fmt::format("O caminho da direita {path} não é uma pasta", "path"_a = path);
        },
    .could_not_read_entry =
        [](std::string_view name, std::string_view reason) {
            // Produces the same wording as could_not_read_file, with the entry name and reason
            // given in the same order.
            return fmt::format("Não foi possível ler {name}: {reason}", "name"_a = name, "reason"_a = reason);
        },
    .meta_encoding =
        [](std::string_view left, std::string_view right) {
            // The arrow reads left to right, old to new. ("UTF-8", "UTF-16 LE") gives "codificação
            // (UTF-8 → UTF-16 LE)".
            return fmt::format("codificação ({left} → {right})", "left"_a = left, "right"_a = right);
        },
    .meta_line_endings =
        [](std::string_view left, std::string_view right) {
            return fmt::format("quebras de linha ({left} → {right})", "left"_a = left, "right"_a = right);
        },
    .meta_final_newline =
        [](std::string_view left, std::string_view right) {
            // Built for short yes/no-style values. With this catalog's yes and no texts, the
            // result is "quebra de linha no final (sim → não)".
            return fmt::format("quebra de linha no final ({left} → {right})", "left"_a = left,
                               "right"_a = right);
        },
    .yes = "sim",
    .no = "não",
    .utf8_bom_name = "UTF-8 (com BOM)",
    .mixed_line_endings = "Misto",
    .n_bytes =
        [](std::uint64_t count) {
            // The singular test uses the raw count, while the displayed number comes from
            // group_digits with '.' as the separator, which is the thousands separator used in
            // Brazilian Portuguese. Exactly 1 gives "byte"; every other count gives "bytes".
            return count == 1 ? fmt::format("{count} byte", "count"_a = group_digits(count, '.'))
                              : fmt::format("{count} bytes", "count"_a = group_digits(count, '.'));
        },
};

// Holds the command-line texts. The long usage strings are adjacent literals that the compiler
// joins into one string, each line ending in its own "\n". Many messages start in lowercase to
// follow an error prefix. The counted words are chosen by `plural`, which takes the count followed
// by the singular and plural words.
constexpr CliTexts pt_br_cli{
    .usage_cli =
        "Uso: tavlo-cli [opções] <arquivo da esquerda> <arquivo da direita>\n"
        "     tavlo-cli -r [opções] <pasta da esquerda> <pasta da direita>\n"
        "\n"
        "Compara dois arquivos e mostra as diferenças.\n"
        "Arquivos de texto são comparados linha por linha; a codificação (UTF-8, UTF-16, Shift_JIS) e as quebras de linha são detectadas automaticamente.\n"
        "Arquivos binários são comparados byte a byte, nas mesmas posições.\n"
        "Use - como arquivo para lê-lo da entrada padrão (só de um lado).\n"
        "\n"
        "Formato da saída:\n"
        "  -u, --unified             mostrar no formato unified (padrão)\n"
        "  -y, --side-by-side        mostrar os dois arquivos lado a lado\n"
        "      --stat                mostrar só o número de diferenças\n"
        "  -q, --quiet               não mostrar nada; só retornar o código de saída\n"
        "      --hex                 mostrar as partes diferentes de arquivos binários em hexadecimal\n"
        "\n"
        "Comparação:\n"
        "  -w, --ignore-whitespace   ignorar diferenças de espaços em branco (presença, quantidade e tipo)\n"
        "  -i, --ignore-case         não diferenciar maiúsculas de minúsculas\n"
        "      --strict              considerar também diferenças de codificação, de quebras de linha e da quebra de linha no final\n"
        "\n"
        "Comparação de pastas:\n"
        "  -r, --recursive           comparar o conteúdo de duas pastas recursivamente\n"
        "  -x, --exclude <padrão>    nomes que não serão comparados (aceita * e ?; pode ser usado várias vezes)\n"
        "\n"
        "Exibição:\n"
        "  -U, --context <linhas>    número de linhas mostradas em volta de cada diferença (padrão: 3)\n"
        "  -W, --width <colunas>     largura total da exibição lado a lado (padrão: a largura do terminal)\n"
        "  -L, --label <nome>        nome mostrado nos cabeçalhos (o primeiro para a esquerda, o segundo para a direita)\n"
        "      --color <quando>      usar cores: auto (no terminal; padrão), always, never\n"
        "      --lang <idioma>       idioma das mensagens: ja, en, nl, pt-BR, zh-CN, ko (padrão: o idioma de exibição do sistema)\n"
        "\n"
        "Uso com o git:\n"
        "      --git-external        aceitar os 7 argumentos que o git passa para um diff externo\n"
        "                            exemplo: git -c diff.external=\"tavlo-cli --git-external\" diff\n"
        "\n"
        "  -h, --help                mostrar esta ajuda\n"
        "  -V, --version             mostrar a versão\n"
        "\n"
        "Códigos de saída:\n"
        "  0  nenhuma diferença\n"
        "  1  há diferenças\n"
        "  2  erro (arquivo inexistente, opção inválida etc.)\n"
        "  Com --git-external, retorna 0 mesmo quando há diferenças (para que o git não pare).\n"
        "\n"
        "Exemplos:\n",
    .usage_app =
        "Uso: tavlo-app [opções] [esquerda] [direita]\n"
        "\n"
        "Informe dois arquivos (ou pastas) para abri-los e compará-los.\n"
        "\n"
        "Opções:\n"
        "  --headless               operar com passos sem mostrar uma janela (não usa o arquivo de configurações nem a área de transferência)\n"
        "  --steps \"<passos>\"       passos do modo headless (separados por ;)\n"
        "  --steps-file <arquivo>   passos do modo headless (um por linha; linhas que começam com # são ignoradas)\n"
        "  --size <largura>x<altura>  tamanho da tela do modo headless (padrão 1180x700)\n"
        "  -h, --help               mostrar este uso (adicione --lang <idioma> para mostrá-lo nesse idioma)\n"
        "\n"
        "Passos do modo headless:\n"
        "  click x y / dclick x y / rclick x y   clicar, clicar duas vezes ou clicar com o botão direito em uma posição\n"
        "  hover x y                             mover o mouse até uma posição sem clicar\n"
        "  click-label <nome>                    procurar um botão ou outra parte pelo nome visível e clicar nele\n"
        "  hover-label <nome>                    procurar uma parte como em click-label e mover o mouse sobre ela sem clicar\n"
        "  keys <teclas>                         pressionar teclas (como no SendKeys: ^ Ctrl, + Shift, % Alt, {ENTER}, {DOWN 25} etc.)\n"
        "  type <texto>                          digitar texto\n"
        "  clipboard <texto>                     definir o conteúdo da área de transferência usado pelo botão Colar e por Ctrl+V\n"
        "  clipboard-file <arquivo>              o mesmo (o conteúdo de um arquivo)\n"
        "  sleep <milissegundos>                 avançar o tempo\n"
        "  theme <light|dark>                    usar as cores claras ou escuras (padrão: claras)\n"
        "  dump                                  escrever como texto o resultado da comparação visível\n"
        "  (shot não está disponível, porque a versão Qt não consegue salvar a tela como imagem)\n"
        "\n"
        "Exemplo:\n"
        "  tavlo-app --headless esquerda.txt direita.txt --steps \"dump; keys {F8}; dump\"\n"
        "\n"
        "Para um diff em texto, use a versão de linha de comando tavlo-cli (tavlo-cli --help).\n",
    .see_help =
        [](std::string_view program) {
            // The program name is inserted verbatim, so "tavlo-cli" gives "Veja tavlo-cli --help
            // para mais detalhes."
            return fmt::format("Veja {program} --help para mais detalhes.", "program"_a = program);
        },
    .option_requires_number =
        [](std::string_view option) { return fmt::format("{option} exige um número", "option"_a = option); },
    .option_not_a_number =
        [](std::string_view option, std::string_view value) {
            // The value is wrapped in single quotes but the option is not. ("--context", "abc")
            // gives "o valor 'abc' de --context não é um número".
            return fmt::format("o valor '{value}' de {option} não é um número", "option"_a = option,
                               "value"_a = value);
        },
    .option_requires_value =
        [](std::string_view option) { return fmt::format("{option} exige um valor", "option"_a = option); },
    .bad_color =
        [](std::string_view given) {
            // The accepted words auto, always and never stay in English because they are the
            // literal option values, matching the --color line of usage_cli.
            return fmt::format("--color deve ser auto, always ou never (informado: {given})",
                               "given"_a = given);
        },
    .none_given = "nada",
    .bad_lang =
        [](std::string_view given) {
            // The language codes listed here match the --lang line of usage_cli. Adding a language
            // means updating both strings.
            return fmt::format("--lang deve ser ja, en, nl, pt-BR, zh-CN ou ko (informado: {given})",
                               "given"_a = given);
        },
    .unknown_option =
        [](std::string_view option) {
            return fmt::format("opção desconhecida: {option}", "option"_a = option);
        },
    .git_external_arg_count =
        [](std::size_t given) {
            // The number 7 is fixed in the text, and the usage text states the same count. The
            // received count is always followed by the plural "informados".
            return fmt::format("--git-external exige os 7 argumentos passados pelo git ({given} informados)",
                               "given"_a = given);
        },
    .need_two_files =
        [](std::size_t given) {
            // There is no singular branch, so even a count of 1 reads "1 informados". The
            // adjective is masculine to agree with "arquivos".
            return fmt::format("informe os dois arquivos a comparar ({given} informados)", "given"_a = given);
        },
    .need_two_folders =
        [](std::size_t given) {
            // Same as need_two_files, but with the feminine "informadas" to agree with "pastas".
            return fmt::format("informe as duas pastas a comparar ({given} informadas)", "given"_a = given);
        },
    .stdin_one_side_only = "a entrada padrão (-) só pode ser usada em um dos lados",
    .stdin_not_with_folders = "a entrada padrão (-) não pode ser usada na comparação de pastas (-r)",
    .too_many_labels =
        "--label pode ser informado no máximo duas vezes (o primeiro para a esquerda, o segundo para a direita)",
    .width_too_small = "--width deve ser 20 ou mais",
    .stdin_read_failed =
        [](std::string_view reason) {
            // The system reason text is appended after a colon. For example, the reason "sem
            // permissão de leitura" yields "não foi possível ler a entrada padrão: sem permissão
            // de leitura".
            return fmt::format("não foi possível ler a entrada padrão: {reason}", "reason"_a = reason);
        },
    .is_a_folder =
        [](std::string_view path) {
            return fmt::format("{path} é uma pasta. Use -r para comparar pastas", "path"_a = path);
        },
    .file_not_found = "o arquivo não existe",
    .permission_denied = "sem permissão de leitura",
    .file_cut_short = "o arquivo ficou menor durante a comparação",
    .strict_difference =
        [](std::string_view text) { return fmt::format("Diferença: {text}", "text"_a = text); },
    .left_label = "Esquerda",
    .right_label = "Direita",
    .stat_side =
        [](std::string_view label, std::string_view name, std::string_view encoding,
           std::string_view line_ending, std::size_t lines, bool final_newline) {
            // The clause is empty when the file ends with a line break; otherwise it adds ", sem
            // quebra de linha no final". Every call ends with "\n". If plural yields "linhas" for
            // 10, then ("Esquerda", "a.txt", "UTF-8", "LF", 10, false) gives "Esquerda: a.txt
            // (UTF-8, LF, 10 linhas, sem quebra de linha no final)\n".
            return fmt::format("{label}: {name} ({encoding}, {line_ending}, {lines} {lines_word}{clause})\n",
                               "label"_a = label, "name"_a = name, "encoding"_a = encoding,
                               "line_ending"_a = line_ending, "lines"_a = lines,
                               "clause"_a = final_newline ? "" : ", sem quebra de linha no final",
                               "lines_word"_a = plural(lines, "linha", "linhas"));
        },
    .stat_summary =
        [](std::size_t hunks, std::size_t changed, std::size_t removed, std::size_t added) {
            // Each of the four counts is paired with its own word from plural, so each is
            // inflected separately from the others. The line ends with "\n", like stat_side, so
            // the two can be printed one after the other.
            return fmt::format(
                "{hunks} {hunks_word}: {changed} {changed_word}, {removed} {removed_word}, {added} {added_word}\n",
                "hunks"_a = hunks, "changed"_a = changed, "removed"_a = removed, "added"_a = added,
                "hunks_word"_a = plural(hunks, "diferença", "diferenças"),
                "changed_word"_a = plural(changed, "linha alterada", "linhas alteradas"),
                "removed_word"_a = plural(removed, "linha removida", "linhas removidas"),
                "added_word"_a = plural(added, "linha adicionada", "linhas adicionadas"));
        },
    .no_differences_cli = "Nenhuma diferença",
    .no_differences_but =
        [](std::string_view list) {
            // The list is shown inside parentheses after the main sentence, with no trailing
            // period. The GUI's however_these_differ is a separate sentence instead.
            return fmt::format("Nenhuma diferença (porém, há diferenças em: {list})", "list"_a = list);
        },
    .other_differences_cli =
        [](std::string_view list) { return fmt::format("Outras diferenças: {list}", "list"_a = list); },
    .binary_files_differ =
        [](std::string_view left, std::string_view right) {
            return fmt::format("Os arquivos binários {left} e {right} são diferentes", "left"_a = left,
                               "right"_a = right);
        },
    .binary_first_difference_cli =
        [](std::string_view hex_offset, std::uint64_t offset, std::string_view amount, std::size_t ranges) {
            // The offset is given twice: as hex text after the written "0x", and as the raw 64-bit
            // number, which fmt prints without grouping. The amount is preformatted text, and the
            // number of ranges picks "trecho" or "trechos" through plural.
            return fmt::format(
                "Diferente a partir do byte 0x{hex_offset} ({offset}). Bytes diferentes: {amount} ({ranges} {ranges_word})",
                "hex_offset"_a = hex_offset, "offset"_a = offset, "amount"_a = amount, "ranges"_a = ranges,
                "ranges_word"_a = plural(ranges, "trecho", "trechos"));
        },
    .only_right = [](std::string_view name) { return fmt::format("Só na direita: {name}", "name"_a = name); },
    .only_left = [](std::string_view name) { return fmt::format("Só na esquerda: {name}", "name"_a = name); },
    .kind_folder = "pasta",
    .kind_file = "arquivo",
    .type_differs =
        [](std::string_view name, std::string_view left_kind, std::string_view right_kind) {
            // The two kinds are texts such as kind_folder and kind_file, supplied by the caller
            // and shown in left, right order.
            return fmt::format("Tipo diferente: {name} (esquerda: {left_kind}, direita: {right_kind})",
                               "name"_a = name, "left_kind"_a = left_kind, "right_kind"_a = right_kind);
        },
    .cannot_compare =
        [](std::string_view name, std::string_view reason) {
            return fmt::format("Não foi possível comparar: {name} ({reason})", "name"_a = name,
                               "reason"_a = reason);
        },
    .folder_total =
        [](std::size_t changed, std::size_t added, std::size_t removed, std::size_t other, std::size_t same) {
            // No pluralization is done here; each word stays in the plural for every count. The
            // parameter order (changed, added, removed, other, same) differs from line_counts
            // (changed, removed, added), so callers must match each signature exactly.
            return fmt::format(
                "Total: {changed} alterados, {added} adicionados, {removed} removidos, {other} outros ({same} iguais)",
                "changed"_a = changed, "added"_a = added, "removed"_a = removed, "other"_a = other,
                "same"_a = same);
        },
    .folder_no_differences =
        [](std::size_t same) {
            // A single identical file reads "(1 arquivo)"; zero or several take "arquivos".
            return same == 1 ? fmt::format("Nenhuma diferença ({same} arquivo)", "same"_a = same)
                             : fmt::format("Nenhuma diferença ({same} arquivos)", "same"_a = same);
        },
    .line_counts =
        [](std::size_t changed, std::size_t removed, std::size_t added) {
            // Arguments come in the order changed, removed, added, matching stat_summary but not
            // folder_total. Each count gets its own singular or plural word.
            return fmt::format("{changed} {changed_word}, {removed} {removed_word}, {added} {added_word}",
                               "changed"_a = changed, "removed"_a = removed, "added"_a = added,
                               "changed_word"_a = plural(changed, "linha alterada", "linhas alteradas"),
                               "removed_word"_a = plural(removed, "linha removida", "linhas removidas"),
                               "added_word"_a = plural(added, "linha adicionada", "linhas adicionadas"));
        },
    .changed_entry =
        [](std::string_view name, std::string_view detail) {
            return fmt::format("Alterado: {name} ({detail})", "name"_a = name, "detail"_a = detail);
        },
    .changed_binary_entry =
        [](std::string_view name, std::string_view amount) {
            // Meant for binary entries: the preformatted amount replaces the line-count detail
            // that changed_entry receives, and "binário" is written before it.
            return fmt::format("Alterado: {name} (binário; bytes diferentes: {amount})", "name"_a = name,
                               "amount"_a = amount);
        },
    .unmerged_file =
        [](std::string_view path) { return fmt::format("* Arquivo em conflito: {path}", "path"_a = path); },
};

} // namespace tavlo::catalog
