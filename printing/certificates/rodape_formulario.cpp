/*
 * Prints tables of cells and the list of inspection numbers at columns shifted by a value held in
 * the form or by the caller. Its rules capture their choices when a table is built and read the
 * form and the current row when a cell is evaluated, so footer totals and queries must be ready
 * before printing starts. Rules that wrap another rule run it only when its value is needed and
 * pass on an empty result, which leaves the cell without a value.
 */
#include "printing/certificates/rodape_formulario.hpp"

#include <utility>

#include "core/shared/u_zavro.hpp"
#include "platform/rtl/strutils.hpp"
#include "platform/rtl/variant.hpp"
#include "printing/toolkit/fatias.hpp"

namespace certificados::rodape_formulario {

namespace r = impressao::regras;

namespace {

// Puts the shift back as it was, however the list ends.
class DeslocamentoDeVolta {
public:
    // Holds a reference, so the caller's integer must outlive this object; salvo_ copies the value
    // before the loop changes it.
    explicit DeslocamentoDeVolta(int& deslocamento) : deslocamento_(deslocamento), salvo_(deslocamento) {}
    ~DeslocamentoDeVolta() { deslocamento_ = salvo_; }
    DeslocamentoDeVolta(const DeslocamentoDeVolta&) = delete;
    DeslocamentoDeVolta& operator=(const DeslocamentoDeVolta&) = delete;

private:
    int& deslocamento_;
    const int salvo_;
};

}  // namespace

// The comparison is exact, letter case included; any other text selects the other billing
// arrangement.
bool MetodoC() { return rtl::VarToStr(U_ZAVRO::LeConfiguracao("calculo_faturamento")) == "METODO_C"; }

bool ImprimeDados(const Contexto& c) {
    return c.form.Q_Verifica_Imprime_Dados->FieldByName("IMPRIME_DADOS_CERTIFICADO").AsFloat() == 1;
}

void ImprimeNoDeslocamento(const TF_CertificadoInspecao& form, const Tabela& tabela) {
    // The shift is copied for this one table: with a shift of 5, a cell at column 80 prints at 85.
    impressao::ImprimeCelulas(tabela, Contexto{form}, impressao::Impressoras{form.RDprint1, form.RDprint2},
                              impressao::Ocasiao::Final, {.linha = 0, .coluna = form.DeslocamentoColuna});
}

void ImprimeListaDeSifs(TF_CertificadoInspecao& form, int linha, int coluna, const std::string& prefixo) {
    // Passes the form's own field by reference, so DeslocamentoColuna itself changes while the
    // list is printed.
    ImprimeListaDeSifs(form, form.DeslocamentoColuna, linha, coluna, prefixo);
}

void ImprimeListaDeSifs(TF_CertificadoInspecao& form, int& deslocamento, int linha, int coluna,
                        const std::string& prefixo) {
    data::TQuery& sif = *form.Q_SIF;
    // Closing first makes Open run the query again instead of keeping the rows of an earlier run.
    sif.Close();
    sif.Open();
    // Leaves before the guard exists, which is fine because the shift has not been changed yet.
    if (sif.IsEmpty()) return;
    DeslocamentoDeVolta volta(deslocamento);
    for (sif.First(); !sif.Eof(); sif.Next()) {
        impressao::Escreve(*form.RDprint1, linha, coluna + deslocamento, prefixo + sif.FieldByName("SIF").AsString(),
                           impressao::kComp17);
        // With coluna 58 and a starting shift of 0, the entries are written at 58, 63 and 68; the
        // prefix is part of each entry and takes up some of its 5 columns.
        deslocamento += 5;
    }
}

Regra ComDados(Regra regra) {
    return [regra = std::move(regra)](const Contexto& c) -> std::optional<std::string> {
        // The wrapped rule is not run when the flag fails. Pairing ComDados and SemDados cells
        // gives two alternatives of which one prints.
        if (!ImprimeDados(c)) return std::nullopt;
        return regra(c);
    };
}

Regra SemDados(Regra regra) {
    return [regra = std::move(regra)](const Contexto& c) -> std::optional<std::string> {
        if (ImprimeDados(c)) return std::nullopt;
        return regra(c);
    };
}

Regra Notas() {
    return [](const Contexto& c) {
        return r::DigitadoOu(c.form.edit_notas->Text(), c.campo("NOTAS"), r::TesteDigitado::ComoDigitado);
    };
}

Regra Serie() {
    return [](const Contexto& c) { return c.form.edSerie->Text(); };
}

Regra Graus() {
    return [](const Contexto& c) {
        return r::Graus(c.form.edGrau1->Text(), c.form.edGrau2->Text(), r::Temperatura::Sempre);
    };
}

Regra Digitado(EditDoFormulario edit, Regra senao) {
    return [edit, senao = std::move(senao)](const Contexto& c) -> std::optional<std::string> {
        const std::string digitado = (c.form.*edit)->Text();
        // Only an empty edit falls through to senao; a single blank is returned as typed.
        if (!digitado.empty()) return digitado;
        return senao(c);
    };
}

Regra Desdobrado(EditDoFormulario edit, Regra senao) {
    return [edit, senao = std::move(senao)](const Contexto& c) -> std::optional<std::string> {
        // A ticked box wins even with an empty edit. Desdobrado around Digitado therefore gives
        // three levels: split edit, typed edit, then the row.
        if (c.form.CheckBox2->Checked()) return (c.form.*edit)->Text();
        return senao(c);
    };
}

Regra Consignatario() {
    return [](const Contexto& c) {
        return r::DiversosOu(c.form.edit_consignatario->Text(), c.form.ImprimeDiversos, c.form.ConsignatarioInicial,
                             r::Diversos::DepoisDoDigitado);
    };
}

Regra Destino() {
    return [](const Contexto& c) {
        return r::DiversosOu(c.form.edit_destino->Text(), c.form.ImprimeDiversos, c.campo("DESTINO"),
                             r::Diversos::DepoisDoDigitado);
    };
}

Regra PesoRodape() {
    // Reads the field at evaluation time, so a footer that sets PesoRodape must do so before
    // printing the table.
    return [](const Contexto& c) { return r::Numero(c.form.PesoRodape, r::FormatoNumero::Peso); };
}

Regra QuantidadeRodape() {
    return [](const Contexto& c) { return r::Numero(c.form.QuantidadeRodape, r::FormatoNumero::Quantidade); };
}

Regra HoraLacre() {
    return [](const Contexto& c) {
        return r::HoraLacre(c.form.AdrockDateTimeEdit3->Time(), r::HoraDoLacre::SoQuandoDefinida);
    };
}

Regra Vias(r::Copias variante) {
    return [variante](const Contexto& c) { return r::Vias(c.form.edVias->Value(), c.form.edVias->Text(), variante); };
}

Regra FatiaDaObservacao(int n) {
    return [n](const Contexto& c) -> std::optional<std::string> {
        // The rule keeps no position between cells, so each slice is cut again from the full text:
        // slice 2 first takes slice 1 and discards it.
        std::string resto = c.campo("OBSERVACAO_CERTIFICADO");
        std::string fatia;
        for (int i = 1; i <= n; ++i) {
            // Tested before each cut: a text of 82 characters gives slice 1 and no value for slice
            // 2, while 100 characters leave 18 for slice 2.
            if (rtl::Trim(resto).empty()) return std::nullopt;
            fatia = impressao::ProximaFatia(resto, 82, impressao::Fatiamento::Aparada);
        }
        return fatia;
    };
}

Regra ObservacaoGeral() {
    return [](const Contexto& c) { return c.form.edObsGeral->Text(); };
}

Regra Cidade() {
    return [](const Contexto& c) { return c.form.Q_Empresa->FieldByName("CIDADE").AsString(); };
}

Regra NomeEmpresa() {
    return [](const Contexto& c) { return c.form.Q_Empresa->FieldByName("NOME_EMPRESA").AsString(); };
}

}  // namespace certificados::rodape_formulario
