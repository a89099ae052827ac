/*
 * Builds the cell rules of the standard layouts as closures: a call here only captures a variant
 * or a member pointer, and the forms are read later, when the returned rule runs on a
 * ContextoPadrao. Rules reach the certificate form or the loose form through two checked
 * accessors, so a table that names a rule for the other kind of printing fails when that cell is
 * evaluated, not when the table is built. Row values come through campo and values taken at the
 * start through inicio, while the formatting is left to impressao::regras.
 */
#include "printing/certificates/regras_padrao.hpp"

#include <stdexcept>
#include <utility>

#include "platform/rtl/format.hpp"

namespace certificados {

// Rules that need only the row or inicio do not come through here, so they also work in a loose
// printing, where form is null.
const TF_CertificadoInspecao& ContextoPadrao::certificado() const {
    if (form == nullptr) throw std::logic_error("a regra lê o formulário de certificado, e a impressão é avulsa");
    return *form;
}

const TF_CertificadoInspecaoAvulsa& ContextoPadrao::formulario_avulso() const {
    if (avulsa == nullptr) throw std::logic_error("a regra lê o formulário avulso, e a impressão é do certificado");
    return *avulsa;
}

namespace padrao {

namespace r = impressao::regras;

TabelaPadrao LinhaDeItem(const impressao::comuns::ColunasDoItem& colunas) {
    return impressao::comuns::LinhaDeItem<ContextoPadrao>(colunas);
}

Regra Notas() {
    return [](const ContextoPadrao& c) {
        // The lambda declares no return type, so both returns must keep the same type.
        if (c.ocasiao == impressao::Ocasiao::FimDocumento) return rtl::FloatToStr(c.nota);
        return c.campo("NOTAS");
    };
}

Regra Serie() {
    return [](const ContextoPadrao& c) { return c.certificado().edSerie->Text(); };
}

Regra Graus() {
    return [](const ContextoPadrao& c) {
        return r::Graus(c.certificado().edGrau1->Text(), c.certificado().edGrau2->Text(), r::Temperatura::Sempre);
    };
}

Regra Vias(r::Copias variante) {
    return [variante](const ContextoPadrao& c) {
        return r::Vias(c.certificado().edVias->Value(), c.certificado().edVias->Text(), variante);
    };
}

Regra HoraLacre(r::HoraDoLacre variante) {
    return [variante](const ContextoPadrao& c) {
        return r::HoraLacre(c.certificado().AdrockDateTimeEdit3->Time(), variante);
    };
}

namespace {
// The split edit when CheckBox2 is ticked (even empty), else the value.
std::string Desdobrado(const ContextoPadrao& c, ComDesdobramento desdobramento,
                       forms::TEdit* TF_CertificadoInspecao::*edit, const std::string& valor) {
    // This test comes before certificado() is called: Remetente(Nao) therefore works without a
    // certificate form, while Remetente(Sim) throws there.
    if (desdobramento == ComDesdobramento::Nao) return valor;
    const TF_CertificadoInspecao& f = c.certificado();
    return r::DesdobramentoOu(f.CheckBox2->Checked(), (f.*edit)->Text(), valor, r::Desdobramento::Marcado);
}
}  // namespace

Regra Remetente(ComDesdobramento desdobramento) {
    return [desdobramento](const ContextoPadrao& c) {
        return Desdobrado(c, desdobramento, &TF_CertificadoInspecao::edtRemetente, c.inicio.remetente);
    };
}

Regra Embarcador(ComDesdobramento desdobramento) {
    return [desdobramento](const ContextoPadrao& c) {
        return Desdobrado(c, desdobramento, &TF_CertificadoInspecao::edtEmbarcador, c.inicio.embarcador);
    };
}

Regra ConsignatarioOuDiversos() {
    return [](const ContextoPadrao& c) {
        // The first argument, the typed text, is empty because this rule does not read
        // edit_consignatario; only ImprimeDiversos and the start's consignee decide.
        return r::DiversosOu({}, c.certificado().ImprimeDiversos, c.inicio.consignatario, r::Diversos::AntesDoDigitado);
    };
}

Regra DestinoOuDiversos() {
    return [](const ContextoPadrao& c) {
        return r::DiversosOu({}, c.certificado().ImprimeDiversos, c.campo("DESTINO"), r::Diversos::AntesDoDigitado);
    };
}

Regra ConsignatarioDigitadoOuDaLinha() {
    return [](const ContextoPadrao& c) {
        // An edit holding two blanks gives way to the row, while " ABC" is printed with its
        // leading blank. The row's field is read in both cases, since the arguments are evaluated
        // before the choice.
        return r::DigitadoOu(c.certificado().edit_consignatario->Text(), c.campo("CONSIGNATARIO"),
                             r::TesteDigitado::Aparado);
    };
}

Regra NomeEmpresa() {
    // Reads the row Q_Empresa stands on when the cell is evaluated; nothing here opens or moves
    // the query.
    return [](const ContextoPadrao& c) { return c.certificado().Q_Empresa->FieldByName("NOME_EMPRESA").AsString(); };
}

// The member pointer names an edit without needing a form, so a table can be built before one
// exists; it is applied to the form of the context at each evaluation.
Regra Edit(forms::TEdit* TF_CertificadoInspecaoAvulsa::*edit) {
    return [edit](const ContextoPadrao& c) { return (c.formulario_avulso().*edit)->Text(); };
}

Regra GrausAvulso() {
    return [](const ContextoPadrao& c) {
        return r::Graus(c.formulario_avulso().Edit10->Text(), c.formulario_avulso().Edit11->Text(),
                        r::Temperatura::Sempre);
    };
}

Regra LacreAvulso() {
    return [](const ContextoPadrao& c) {
        return r::Lacre(c.formulario_avulso().Edit6->Text(), c.formulario_avulso().Edit14->Text(),
                        r::FormatoLacre::ComTexto);
    };
}

Regra CidadeAvulso() {
    return [](const ContextoPadrao& c) {
        return c.formulario_avulso().Q_Empresa->FieldByName("DESCRICAO_CIDADE").AsString();
    };
}

}  // namespace padrao
}  // namespace certificados
