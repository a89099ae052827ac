// ImprimeRodapeCertificadoMirandel, the host form's footer of the Mirandel
// certificate: two arrangements, chosen by the billing method, each printed
// in the order of its blocks, with the company lines switched by
// IMPRIME_DADOS_CERTIFICADO. Columns are relative to DeslocamentoColuna.
#include <utility>

#include "printing/certificates/host_form/certificado_inspecao.hpp"
#include "printing/certificates/rodape_formulario.hpp"

namespace certificados {
namespace {

using namespace rodape_formulario;
using impressao::Alinhamento;
using impressao::Celula;
using impressao::Fonte;
namespace r = impressao::regras;
constexpr Alinhamento D = Alinhamento::Direita;
constexpr Alinhamento E = Alinhamento::Esquerda;

// The font comes after fields that the plain cells leave out, so this helper fills them in: width
// 0, left-aligned, on RDprint1.
Celula<Contexto> EmFonte(int linha, int coluna, Regra valor, const Fonte& fonte) {
    return {linha, coluna, std::move(valor), 0, E, false, impressao::Impressora::RDprint1, fonte};
}

// The issue date: typed on the form when above 0, else the row's DATA_EMISSAO.
r::DataPorExtenso Emissao(const Contexto& c) {
    const rtl::TDateTime digitada = c.form.edit_data_emissao->Date();
    // The row's DATA_EMISSAO is read only when no date was typed; otherwise the 0 merely fills the
    // argument.
    const rtl::TDateTime da_linha =
        digitada > 0 ? 0 : c.form.Q_ItensImpressao->FieldByName("DATA_EMISSAO").AsDateTime();
    return r::PorExtenso(r::DataDeEmissao(digitada, r::DataNaoDigitada::DaLinha, da_linha),
                         r::FormatoAno::QuatroDigitos);
}
// Day, month and year each work out the date anew, so they agree only while the form and the row
// stay unchanged between the cells.
Regra Dia() {
    return [](const Contexto& c) { return Emissao(c).dia; };
}
Regra Mes() {
    return [](const Contexto& c) { return Emissao(c).mes; };
}
Regra Ano() {
    return [](const Contexto& c) { return Emissao(c).ano; };
}

Regra PontoEmbarque() { return Desdobrado(&TF_CertificadoInspecao::edtPontoEmbarque, Campo("PONTO_EMBARQUE")); }
Regra Origem() {
    return Desdobrado(&TF_CertificadoInspecao::edtEstabelecimentoOrigem, Campo("ESTABELECIMENTO_ORIGEM"));
}
Regra Embarcador() { return Desdobrado(&TF_CertificadoInspecao::edtEmbarcador, Campo("EMBARCADOR")); }
// The caption is joined to the field without a test, so an empty SIF still prints "S.I.F. ".
Regra Sif() {
    return [](const Contexto& c) { return "S.I.F. " + c.campo("SIF"); };
}

// ---- "METODO_C"

const Tabela kTotaisMetodoC{
    {22, 80, Texto("Totais")},
    {22, 88, PesoRodape(), 15, D},
    {22, 107, QuantidadeRodape(), 12, D},
    {23, 25, Notas()},
    {23, 75, Serie()},
    {23, 129, Graus()},
    EmFonte(24, 5, ObservacaoGeral(), impressao::kExpandido),
    {25, 28, PontoEmbarque()},
    {25, 92,
     Desdobrado(&TF_CertificadoInspecao::edtRemetente,
                Digitado(&TF_CertificadoInspecao::edit_remetente, Campo("REMETENTE")))},
};

// Must be printed before the list of inspection numbers: the caption at column 52 is six
// characters long and ends at 57, and the list starts at 58 on the same row.
const Tabela kPartesMetodoC{
    {26, 37, ComDados(Cidade())},
    {26, 27, Desdobrado(&TF_CertificadoInspecao::edtMarca, Texto("MIRANDEL"))},
    {26, 96, Consignatario()},
    {27, 36, Origem()},
    {27, 93, Embarcador()},
    {28, 47, ComDados(Sif())},
    // the caption of the inspection numbers that follow it on row 27
    {27, 52, Texto("S.I.F.")},
};

// Each cell carries its own row, so the table can go from row 30 back to 29. The two observation
// slices share column 74, and a short observation leaves the second one out.
const Tabela kTransporteMetodoC{
    {28, 27, Campo("MEIO_TRANSPORTE")},
    {28, 88, Destino()},
    {29, 74, FatiaDaObservacao(1)},
    {30, 74, FatiaDaObservacao(2)},
    {29, 39, HoraLacre()},
    {30, 20, Campo("NUMERO_LACRE")},
    {31, 93, Vias()},
};

// Two alternatives: with the flag at 1 the date goes on row 34 and the city has already been
// printed at row 26 by kPartesMetodoC; otherwise city and date share row 33.
const Tabela kDataMetodoC{
    EmFonte(34, 84, ComDados(Dia()), impressao::kNormal),
    EmFonte(34, 96, ComDados(Mes()), impressao::kNormal),
    EmFonte(34, 125, ComDados(Ano()), impressao::kNormal),
    EmFonte(33, 71, SemDados(Cidade()), impressao::kNormal),
    EmFonte(33, 109, SemDados(Dia()), impressao::kNormal),
    EmFonte(33, 121, SemDados(Mes()), impressao::kNormal),
    EmFonte(33, 150, SemDados(Ano()), impressao::kNormal),
};

// ---- any other billing method

const Tabela kTotaisOutro{
    {23, 30, Notas()},
    {23, 60, Serie()},
    {23, 77, PesoRodape(), 15, D},
    {23, 97, QuantidadeRodape(), 10, D},
    {23, 113, Graus()},
    EmFonte(25, 15, ObservacaoGeral(), impressao::kExpandido),
};

// With the flag off, only the brand and the consignee on row 27 remain. Here the brand falls back
// to the row's MARCA, not to a fixed text.
const Tabela kPartesOutro{
    {26, 37, ComDados(Cidade())},
    {26, 103, ComDados(NomeEmpresa())},
    {27, 33, Desdobrado(&TF_CertificadoInspecao::edtMarca, Campo("MARCA"))},
    {27, 103, Consignatario()},
    {28, 47, ComDados(Sif())},
    {28, 103, ComDados(NomeEmpresa())},
};

// MEIO_TRANSPORTE has two cells and one of them prints: formatted as a plate at column 39 with the
// flag at 1, or as the bare field at column 35 without it.
const Tabela kTransporteOutro{
    {29, 39, ComDados([](const Contexto& c) {
         return r::Placa(c.campo("MEIO_TRANSPORTE"), r::FormatoPlaca::RodoviarioAcentuado);
     })},
    {29, 35, SemDados(Campo("MEIO_TRANSPORTE"))},
    {29, 96, Destino()},
    {30, 47, HoraLacre()},
    {30, 100, Campo("NUMERO_LACRE")},
    {31, 87, Vias()},
};

// The date stays on row 34 in both cases; the flag decides only whether the city is printed beside
// it.
const Tabela kDataOutro{
    EmFonte(34, 55, SemDados(Cidade()), impressao::kNormal),
    EmFonte(34, 94, Dia(), impressao::kNormal),
    EmFonte(34, 106, Mes(), impressao::kNormal),
    EmFonte(34, 135, Ano(), impressao::kNormal),
};

}  // namespace

// The billing method is read again for every block, as the setting is read
// wherever it decides something.
void TF_CertificadoInspecao::ImprimeRodapeCertificadoMirandel() {
    // The totals are copied before the table is printed because its weight and quantity rules read
    // PesoRodape and QuantidadeRodape. The copies stay in the form afterwards; the other
    // arrangement prints the values those fields already hold.
    if (MetodoC()) {
        QuantidadeRodape = TotalQuantidade;
        PesoRodape = TotalPeso;
        ImprimeNoDeslocamento(*this, kTotaisMetodoC);
    } else {
        ImprimeNoDeslocamento(*this, kTotaisOutro);
    }
    ImprimeNoDeslocamento(*this, MetodoC() ? kPartesMetodoC : kPartesOutro);
    // Row and column must match the tables of the same arrangement; 58 is the first column after
    // the caption in kPartesMetodoC.
    if (MetodoC()) ImprimeListaDeSifs(*this, 27, 58, " ");
    else ImprimeListaDeSifs(*this, 28, 52, " ");
    // The list has put the shift back by now, so this block starts from the same column base as
    // the ones before it.
    ImprimeNoDeslocamento(*this, MetodoC() ? kTransporteMetodoC : kTransporteOutro);
    ImprimeNoDeslocamento(*this, MetodoC() ? kDataMetodoC : kDataOutro);
}

}  // namespace certificados
