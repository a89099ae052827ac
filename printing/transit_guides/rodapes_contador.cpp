/*
 * Supplies footers as callables that receive the run. Two factories wrap a method of the host's
 * form, and the Penvard Ferrolta footer is printed here from tables of cells. That footer runs in
 * three stages: the cells up to the origin, the list of SIFs, then the cells from the shipper on.
 * The run carries the column base and the page totals between the stages, so the totals must be
 * set before the first one and the base must be back in place before the last.
 */
#include "printing/transit_guides/rodapes_contador.hpp"

#include <string>
#include <utility>

#include "printing/certificates/rodape_formulario.hpp"
#include "printing/toolkit/regras_comuns.hpp"

namespace guias_transito::contador {
namespace {

namespace r = impressao::regras;
namespace rf = certificados::rodape_formulario;
using Celula = impressao::Celula<Contexto>;
using impressao::comuns::PesoDaPagina;
using impressao::comuns::QuantidadeDaPagina;

// A rule of the host-form footers, over the same form.
Regra DoFormulario(rf::Regra regra) {
    // The rule gets a context made from the form alone. Values of the run's document are out of
    // its reach, which is why sender, consignee, shipper and issue date have rules of their own
    // below.
    return [regra = std::move(regra)](const Contexto& c) { return regra(rf::Contexto{c.form}); };
}

// A cell at a column as printed on the page (the base included), [comp17];
// `largura` right-aligns.
Celula Em(int linha, int impressa, Regra valor, int largura = 0) {
    // Subtracting the base makes the column relative: printed column 20 is stored as 20 - (-5) =
    // 25, and a run whose base is -5 prints it at 20 again. Under another base the whole footer
    // shifts together.
    return {.linha = linha,
            .coluna = impressa - kColunaBasePenvardFerrolta,
            .valor = std::move(valor),
            .largura = largura,
            .alinhamento = largura > 0 ? impressao::Alinhamento::Direita : impressao::Alinhamento::Esquerda};
}

// Same column rule as Em, but in the normal font; the city and the issue date use it.
Celula NaData(int linha, int impressa, Regra valor, int largura = 0) {
    Celula celula = Em(linha, impressa, std::move(valor), largura);
    celula.fonte = impressao::kNormal;
    return celula;
}

// The checkbox is read when the cell prints, not when the table is built. Once it is checked the
// edit's text wins even if empty; `senao` is not tried then.
Regra Desdobrado(rf::EditDoFormulario edit, Regra senao) {
    return [edit, senao = std::move(senao)](const Contexto& c) -> std::optional<std::string> {
        if (c.form.CheckBox2->Checked()) return (c.form.*edit)->Text();
        return senao(c);
    };
}

Regra RemetenteDoDocumento() {
    return [](const Contexto& c) { return c.documento.remetente; };
}
Regra EmbarcadorDoDocumento() {
    return [](const Contexto& c) { return c.documento.embarcador; };
}
// Typed (blanks count), else "DIVERSOS", else the document's consignee.
Regra Consignatario() {
    return [](const Contexto& c) {
        return r::DiversosOu(c.form.edit_consignatario->Text(), c.form.ImprimeDiversos, c.documento.consignatario,
                             r::Diversos::DepoisDoDigitado);
    };
}
// The row's establishment, else its brand, " - S.I.F " and SIF.
Regra OrigemDaLinha() {
    return [](const Contexto& c) {
        return r::Origem({.estabelecimento = c.campo("ESTABELECIMENTO_ORIGEM"),
                          .sif_digitado = {},
                          .sif = c.campo("SIF"),
                          .marca = c.campo("MARCA")},
                         r::OrigemSemEstabelecimento::MarcaESif);
    };
}
// The split's establishment; else, only under a billing method other than
// "METODO_C", the row's.
Regra Origem(bool metodo_c) {
    // `metodo_c` is fixed when the table is built. Without a split, "METODO_C" yields no value
    // here, and the fixed "S.I.F." of RodapePenvardFerrolta stands on that row.
    return [metodo_c, da_linha = OrigemDaLinha()](const Contexto& c) -> std::optional<std::string> {
        if (c.form.CheckBox2->Checked()) return c.form.edtEstabelecimentoOrigem->Text();
        if (metodo_c) return std::nullopt;
        return da_linha(c);
    };
}
// `parte` points at the member to print, so day, month and year share this one rule and the same
// date.
Regra DataDeEmissao(r::FormatoAno ano, std::string r::DataPorExtenso::*parte) {
    return [ano, parte](const Contexto& c) { return r::PorExtenso(c.documento.data_emissao, ano).*parte; };
}

// Rows 24 to 28 up to the origin.
Tabela AteAOrigem(bool metodo_c) {
    Tabela t{
        Em(24, 20, DoFormulario(rf::Notas())),
        Em(24, 50, DoFormulario(rf::Serie())),
        Em(24, 68, PesoDaPagina(), 15),
        Em(24, 91, QuantidadeDaPagina(), 9),
        Em(24, 107, DoFormulario(rf::Graus())),
        Em(26, 21, DoFormulario(rf::Desdobrado(&TF_CertificadoInspecao::edtPontoEmbarque, rf::Campo("PONTO_EMBARQUE")))),
        Em(26, 84, Desdobrado(&TF_CertificadoInspecao::edtRemetente, RemetenteDoDocumento())),
        Em(27, 20, DoFormulario(rf::Desdobrado(&TF_CertificadoInspecao::edtMarca, rf::Campo("MARCA")))),
        Em(27, 85, Consignatario()),
    };
    t.push_back(Em(28, 22, Origem(metodo_c)));
    return t;
}

// From the shipper on.
Tabela DepoisDosSifs(bool metodo_c) {
    Tabela t{
        Em(28, 84, Desdobrado(&TF_CertificadoInspecao::edtEmbarcador, EmbarcadorDoDocumento())),
        Em(29, 20, DoFormulario(rf::Campo("MEIO_TRANSPORTE"))),
        Em(29, 79, DoFormulario(rf::Destino())),
        Em(30, 83, DoFormulario(rf::Campo("NUMERO_LACRE"))),
        Em(30, 31, DoFormulario(rf::HoraLacre())),
        Em(31, metodo_c ? 55 : 59, DoFormulario(rf::Vias(r::Copias::SoAcimaDeZero))),
    };
    // "METODO_C" uses rows 32 and 33 for two slices of the observation and dates row 34 with a
    // two-digit year. The other layout has no observation; its city, day and month are on row 35
    // and its four-digit year on row 36.
    if (metodo_c) {
        t.insert(t.end(), {
                              Em(32, 10, DoFormulario(rf::FatiaDaObservacao(1))),
                              Em(33, 10, DoFormulario(rf::FatiaDaObservacao(2))),
                              NaData(34, 20, DoFormulario(rf::Campo("CIDADE")), 24),
                              NaData(34, 70, DataDeEmissao(r::FormatoAno::DoisDigitos, &r::DataPorExtenso::dia)),
                              NaData(34, 90, DataDeEmissao(r::FormatoAno::DoisDigitos, &r::DataPorExtenso::mes)),
                              NaData(34, 115, DataDeEmissao(r::FormatoAno::DoisDigitos, &r::DataPorExtenso::ano)),
                          });
    } else {
        t.insert(t.end(), {
                              NaData(35, 40, DoFormulario(rf::Campo("CIDADE")), 24),
                              NaData(35, 81, DataDeEmissao(r::FormatoAno::QuatroDigitos, &r::DataPorExtenso::dia)),
                              NaData(35, 91, DataDeEmissao(r::FormatoAno::QuatroDigitos, &r::DataPorExtenso::mes)),
                              NaData(36, 120, DataDeEmissao(r::FormatoAno::QuatroDigitos, &r::DataPorExtenso::ano)),
                          });
    }
    return t;
}

// The row base is 0, so rows are absolute and only columns move. The context is taken from the run
// at each call, after the caller has changed the totals.
void ImprimeNaBase(Execucao& e, const Tabela& tabela) {
    impressao::ImprimeCelulas(tabela, e.contexto(), {e.form.RDprint1, e.form.RDprint2}, impressao::Ocasiao::Final,
                              {.linha = 0, .coluna = e.coluna_base});
}

// Reopens Q_SIF; `prefixo` and each SIF from `impressa` on, each 5 columns
// right of the one before, by moving the run's base.
void ListaDeSifs(Execucao& e, int linha, int impressa, const std::string& prefixo) {
    rf::ImprimeListaDeSifs(e.form, e.coluna_base, linha, impressa - kColunaBasePenvardFerrolta, prefixo);
}

}  // namespace

// Both conditions must hold. With 1 and a null SOMA_FRETE_NOTA the result is true; a null
// IMPRIME_DADOS_CERTIFICADO makes it false.
bool RodapeDaMarcaMirandel(const TF_CertificadoInspecao& form) {
    data::TQuery& parametros = *form.Q_Verifica_Imprime_Dados;
    return parametros.FieldByName("IMPRIME_DADOS_CERTIFICADO").AsFloat() == 1 &&
           parametros.FieldByName("SOMA_FRETE_NOTA").AsFloat() == 0;
}

// Only the method is kept; the form comes from the run at each call.
Rodape RodapeDoFormulario(MetodoDeRodape metodo) {
    return [metodo](Execucao& e) { (e.form.*metodo)(); };
}

Rodape EscolhidoPelosParametros(MetodoDeRodape padrao) {
    return [padrao](Execucao& e) {
        (e.form.*(RodapeDaMarcaMirandel(e.form) ? &TF_CertificadoInspecao::ImprimeRodapeGuiaMarcaMirandel : padrao))();
    };
}

// The billing method is read once, so the three stages agree on one layout.
void RodapePenvardFerrolta(Execucao& e) {
    const bool metodo_c = rf::MetodoC();
    if (metodo_c) {
        // Must precede the first table, whose weight and quantity cells print the page totals. The
        // run keeps these values after the footer.
        e.totais.quantidade = e.form.TotalQuantidade;
        e.totais.peso = e.form.TotalPeso;
    }
    ImprimeNaBase(e, AteAOrigem(metodo_c));
    if (metodo_c) {
        // The label starts at column 28 and the SIFs follow at 33, 38, 43 and so on. In the other
        // branch they start at 47 with a comma, continuing the origin already printed on row 28.
        ImprimeNaBase(e, {Em(28, 28, impressao::comuns::Texto("S.I.F."))});
        ListaDeSifs(e, 28, 33, " ");
    } else {
        ListaDeSifs(e, 28, 47, ",");
    }
    // Relies on the base being restored after the list: a base left moved by three SIFs would
    // print these cells 15 columns too far right.
    ImprimeNaBase(e, DepoisDosSifs(metodo_c));
}

}  // namespace guias_transito::contador
