#pragma once
// Named rules of the per-order certificates whose footers differ from the
// Calbrio ones: a place-and-date line that follows the company's switch
// (and, on some footers, the occasion), a sender that is a fixed firm name,
// an origin that reads only the row's inspection number.
#include <string>

#include "printing/certificates/regras_por_pedido.hpp"

namespace certificados::por_pedido {

// The date of a footer's place-and-date line.
enum class DataDoRodape {
    // The issue date of the start while the company's
    // IMPRIME_DADOS_CERTIFICADO is 1, today's date otherwise (a typed date
    // included).
    EmissaoComDados,
    // The issue date in the last footer; the page-break footers as
    // EmissaoComDados.
    EmissaoNoFinal,
};
Regra Dia(DataDoRodape data);
Regra Mes(DataDoRodape data);
// "YYYY".
Regra Ano(DataDoRodape data);

// The split edit edtRemetente when CheckBox2 is ticked, else the firm's
// name, whatever sender is typed or the row holds.
Regra RemetenteFixo(std::string nome);

// The split edit, else the row's establishment, else as the variant says.
Regra Origem(impressao::regras::OrigemSemEstabelecimento variante);

}  // namespace certificados::por_pedido
