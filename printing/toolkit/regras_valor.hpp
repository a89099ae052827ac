#pragma once
// The small value rules the certificate and transit-guide layouts repeat,
// each once, its variants named. Cell rules of every family are built on
// these; a layout names the variant its document uses.
#include <optional>
#include <string>

#include "platform/rtl/datetime.hpp"

namespace impressao::regras {

inline constexpr const char* kDiversos = "DIVERSOS";

// ---- a typed value or the row's

enum class TesteDigitado {
    ComoDigitado,  // a typed text counts when not empty (blanks count) and prints as typed
    Aparado,       // it counts when not empty once trimmed, and prints as typed
    AparadoLimpo,  // it counts when not empty once trimmed, and prints trimmed
};
std::string DigitadoOu(const std::string& digitado, const std::string& valor, TesteDigitado teste);

// ---- "DIVERSOS" when the document has several consignees and destinations

enum class Diversos {
    DepoisDoDigitado,  // a typed text (blanks count) wins over "DIVERSOS", which wins over the value
    AntesDoDigitado,   // "DIVERSOS" wins over a typed text, which wins over the value
};
std::string DiversosOu(const std::string& digitado, bool imprime_diversos, const std::string& valor, Diversos variante);

// ---- the transfer split: an edit of the form replaces the row's value

enum class Desdobramento {
    Marcado,            // whenever the split is ticked, also an empty edit
    MarcadoComTexto,    // when it is ticked and the edit is not empty
};
std::string DesdobramentoOu(bool marcado, const std::string& edit, const std::string& valor, Desdobramento variante);

// ---- which party stands at the two sender/shipper positions of a footer

enum class Posicao { S, H };
enum class OrdemDasPartes {
    RemetenteEmbarcador,  // S the sender, H the shipper
    EmbarcadorRemetente,  // S the shipper, H the sender
};
const std::string& Parte(Posicao posicao, OrdemDasPartes ordem, const std::string& remetente,
                         const std::string& embarcador);

// ---- dates

enum class DataNaoDigitada {
    DaLinha,  // the value given (an items row's issue date)
    Hoje,     // today's date of the local clock
};
// The typed date when it is above 0, otherwise as the variant says.
rtl::TDateTime DataDeEmissao(rtl::TDateTime digitada, DataNaoDigitada variante, rtl::TDateTime da_linha = 0);

enum class FormatoAno {
    QuatroDigitos,  // "yyyy"
    DoisDigitos,    // "yy": also the "year digits" of the host-form footers (2005 gives 05)
};
// The place-and-date line's parts: day "dd", the month's Portuguese name, the year.
struct DataPorExtenso {
    std::string dia;
    std::string mes;
    std::string ano;
};
DataPorExtenso PorExtenso(rtl::TDateTime data, FormatoAno ano);

// ---- numbers (aligned by their cells)

enum class FormatoNumero {
    Peso,                 // ",0.000"
    Quantidade,           // ",0.00"
    QuantidadeTresCasas,  // ",0.000", the quantity totals of some footers
};
std::string Numero(double valor, FormatoNumero formato);

// ---- transport, seal, temperature, copies

enum class FormatoPlaca {
    Rod,                 // "ROD: " + plate
    Rodoviario,          // "RODOVIARIO - " + plate
    RodoviarioAcentuado, // "Rodoviário - " + means of transport
    SoPlaca,
};
std::string Placa(const std::string& placa, FormatoPlaca formato);

enum class FormatoLacre {
    SoNumero,
    ComSif,    // number + " / S.I.F " + inspection number
    ComTexto,  // number + " / " + text
};
std::string Lacre(const std::string& numero, const std::string& complemento, FormatoLacre formato);

enum class HoraDoLacre {
    SoQuandoDefinida,  // nothing for a time of 0
    Sempre,            // midnight prints too
    XQuandoZero,       // "XXXXXX" for a time of 0
};
// The seal time in the long time format.
std::optional<std::string> HoraLacre(rtl::TDateTime hora, HoraDoLacre variante);

enum class Temperatura {
    SoQuandoNaoZero,  // nothing when the first part's text is "0"
    Sempre,
};
// The first part, one blank, the second ("-18 GRAUS").
std::optional<std::string> Graus(const std::string& grau1, const std::string& grau2, Temperatura variante);

enum class Copias {
    SoAcimaDeZero,   // the value as "00", only above 0
    Sempre,          // the value as "00", 0 included
    TextoAcimaDeZero,// the edit's text as typed, only when its value is above 0
    Texto,           // the edit's text as typed, always
};
std::optional<std::string> Vias(double valor, const std::string& texto, Copias variante);

// ---- the origin establishment

struct DadosOrigem {
    std::string estabelecimento;  // the row's origin establishment
    std::string sif_digitado;     // the inspection number typed on the form
    std::string sif;              // the row's inspection number
    std::string marca;            // the row's brand, or a plant's name
};
enum class OrigemSemEstabelecimento {
    SifDigitadoOuDaLinha,  // "SIF - " + the typed number when not blank, else "SIF - " + the row's
    SifDaLinha,            // "SIF - " + the row's number
    MarcaESif,             // brand + " - S.I.F " + the row's number
    SoSif,                 // "S.I.F " + the row's number
    Nada,                  // nothing but the establishment
};
// The establishment when not empty, otherwise as the variant says.
std::string Origem(const DadosOrigem& dados, OrigemSemEstabelecimento variante);

}  // namespace impressao::regras
