#include "printing/certificates/pellardo_norte.hpp"

#include "printing/certificates/formulario_informado.hpp"
#include "printing/certificates/motor_padrao.hpp"
#include "printing/certificates/pellardo.hpp"

namespace certificados {
namespace {

using namespace padrao;

// Every footer describes the invoice it closes: sender, consignee,
// destination and seal from that invoice's rows; the shipper is the
// company of the form. The page quantity total stands one column left of
// the item quantities.
const LayoutPadrao kPellardoNorte{
    .nome = "Pellardo Norte",
    .impressora = impressao::Impressora::RDprint2,
    .area = pellardo::kArea,
    .itens = ItensPadrao::PorNota,
    .pedidos = PedidosDaImpressao::SelecaoDoGrid,
    .inicio = {.partes = PartesDoInicio::PrimeiraLinha, .zelbranto = false, .data = DataDoDocumento::Hoje},
    .linha_item = pellardo::LinhaDeItem(),
    .rodape = pellardo::Rodape({.coluna_quantidade = 96,
                                .remetente = Campo("REMETENTE"),
                                .consignatario = Campo("CONSIGNATARIO"),
                                .embarcador = NomeEmpresa(),
                                .destino = Campo("DESTINO")}),
    .continua = pellardo::Continua(impressao::LinhaDaMarca::UltimoItem),
    .fecho = LinhaDeFecho{.quando = QuandoFecha::MemoComLinhaOuAreaLivre, .coluna = 9, .tamanho = 73},
    .observacao = {.estrategia = EstrategiaObservacao::FatiasDoMemo, .coluna = 9},
};

}  // namespace

void ImprimeCertificadoSanitarioPellardoNorte(TF_CertificadoInspecao** form) {
    ImprimePadrao(FormularioInformado(form, "Certificado " + kPellardoNorte.nome), kPellardoNorte);
}

}  // namespace certificados
