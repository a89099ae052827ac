/*
 * Turns typed values, row values and document data into the text that cells print. The functions
 * keep no state: the inputs come as arguments, and an enum value picks the fallback or the format.
 * Where the result is optional, nullopt means that there is nothing to print, which is distinct
 * from an empty text. The return after a switch serves a value outside its enum.
 */
#include "printing/toolkit/regras_valor.hpp"

#include "core/shared/rotinas.hpp"
#include "platform/rtl/format.hpp"
#include "platform/rtl/strutils.hpp"

namespace impressao::regras {

std::string DigitadoOu(const std::string& digitado, const std::string& valor, TesteDigitado teste) {
    switch (teste) {
        case TesteDigitado::ComoDigitado: return digitado.empty() ? valor : digitado;
        case TesteDigitado::Aparado: return rtl::Trim(digitado).empty() ? valor : digitado;
        case TesteDigitado::AparadoLimpo: {
            std::string aparado = rtl::Trim(digitado);
            return aparado.empty() ? valor : aparado;
        }
    }
    return valor;
}

std::string DiversosOu(const std::string& digitado, bool imprime_diversos, const std::string& valor, Diversos variante) {
    // Under AntesDoDigitado a typed text gets its turn only on the last line, once the flag is
    // known to be off.
    if (variante == Diversos::DepoisDoDigitado && !digitado.empty()) return digitado;
    if (imprime_diversos) return kDiversos;
    return digitado.empty() ? valor : digitado;
}

std::string DesdobramentoOu(bool marcado, const std::string& edit, const std::string& valor, Desdobramento variante) {
    // Under Marcado an empty edit passes this test and blanks the value.
    if (!marcado || (variante == Desdobramento::MarcadoComTexto && edit.empty())) return valor;
    return edit;
}

// The result refers to one of the two party arguments, so it must not be kept longer than they
// live.
const std::string& Parte(Posicao posicao, OrdemDasPartes ordem, const std::string& remetente,
                         const std::string& embarcador) {
    const bool remetente_em_s = ordem == OrdemDasPartes::RemetenteEmbarcador;
    // Comparing the two truths swaps the parties: H with EmbarcadorRemetente gives false == false,
    // hence the sender.
    return (posicao == Posicao::S) == remetente_em_s ? remetente : embarcador;
}

rtl::TDateTime DataDeEmissao(rtl::TDateTime digitada, DataNaoDigitada variante, rtl::TDateTime da_linha) {
    // With DaLinha and no third argument, an untyped date comes back as 0.
    if (digitada > 0) return digitada;
    return variante == DataNaoDigitada::DaLinha ? da_linha : rtl::Date();
}

DataPorExtenso PorExtenso(rtl::TDateTime data, FormatoAno ano) {
    Rotinas::TDataHora partes{};
    Rotinas::DecodificaDataHora(partes, data);
    return {rtl::FormatDateTime("dd", data), Rotinas::NomeMes(partes.Mes),
            rtl::FormatDateTime(ano == FormatoAno::QuatroDigitos ? "yyyy" : "yy", data)};
}

std::string Numero(double valor, FormatoNumero formato) {
    // Peso and QuantidadeTresCasas share the second mask, and so would a new enumerator without a
    // test of its own.
    return rtl::FormatFloat(formato == FormatoNumero::Quantidade ? ",0.00" : ",0.000", valor);
}

std::string Placa(const std::string& placa, FormatoPlaca formato) {
    switch (formato) {
        case FormatoPlaca::Rod: return "ROD: " + placa;
        case FormatoPlaca::Rodoviario: return "RODOVIARIO - " + placa;
        case FormatoPlaca::RodoviarioAcentuado: return "Rodoviário - " + placa;
        case FormatoPlaca::SoPlaca: return placa;
    }
    return placa;
}

std::string Lacre(const std::string& numero, const std::string& complemento, FormatoLacre formato) {
    switch (formato) {
        case FormatoLacre::SoNumero: return numero;
        case FormatoLacre::ComSif: return numero + " / S.I.F " + complemento;
        case FormatoLacre::ComTexto: return numero + " / " + complemento;
    }
    return numero;
}

std::optional<std::string> HoraLacre(rtl::TDateTime hora, HoraDoLacre variante) {
    if (hora != 0 || variante == HoraDoLacre::Sempre) return rtl::TimeToStr(hora);
    if (variante == HoraDoLacre::XQuandoZero) return "XXXXXX";
    return std::nullopt;
}

std::optional<std::string> Graus(const std::string& grau1, const std::string& grau2, Temperatura variante) {
    // The test compares text, not a number: "00" still prints.
    if (variante == Temperatura::SoQuandoNaoZero && grau1 == "0") return std::nullopt;
    return grau1 + " " + grau2;
}

std::optional<std::string> Vias(double valor, const std::string& texto, Copias variante) {
    if (variante == Copias::Texto) return texto;
    // SoAcimaDeZero with a value of 0 or less passes this test and the next one too, and so ends
    // in nullopt; a positive value gets beyond here only under TextoAcimaDeZero.
    if (variante == Copias::Sempre || (valor > 0 && variante == Copias::SoAcimaDeZero))
        return rtl::FormatFloat("00", valor);
    if (valor > 0) return texto;
    return std::nullopt;
}

std::string Origem(const DadosOrigem& dados, OrigemSemEstabelecimento variante) {
    if (!dados.estabelecimento.empty()) return dados.estabelecimento;
    switch (variante) {
        case OrigemSemEstabelecimento::SifDigitadoOuDaLinha:
            // Blanks count as not typed, but a number that passes is printed with its own blanks.
            return "SIF - " + (rtl::Trim(dados.sif_digitado).empty() ? dados.sif : dados.sif_digitado);
        case OrigemSemEstabelecimento::SifDaLinha: return "SIF - " + dados.sif;
        case OrigemSemEstabelecimento::MarcaESif: return dados.marca + " - S.I.F " + dados.sif;
        case OrigemSemEstabelecimento::SoSif: return "S.I.F " + dados.sif;
        case OrigemSemEstabelecimento::Nada: return {};
    }
    return {};
}

}  // namespace impressao::regras
