#include "printing/certificates/sandrovel.hpp"

#include "printing/certificates/formulario_informado.hpp"
#include "printing/certificates/motor_padrao.hpp"
#include "printing/certificates/pellardo.hpp"

namespace certificados {
namespace {

using namespace padrao;

// Sender, shipper and consignee may be typed; the date is the typed one or
// the server's. "CONTINUA..." goes on the row below the item area: the
// block fills the area down to its last row.
const LayoutPadrao kSandrovel{
    .nome = "Sandrovel",
    .impressora = impressao::Impressora::RDprint2,
    .area = pellardo::kArea,
    .itens = ItensPadrao::PorNotaComObservacao,
    .pedidos = PedidosDaImpressao::DoHost,
    .inicio = {.partes = PartesDoInicio::DigitadasOuPrimeiraLinha,
               .zelbranto = true,
               .data = DataDoDocumento::DigitadaOuServidor},
    .linha_item = pellardo::LinhaDeItem(),
    .rodape = pellardo::Rodape({.coluna_quantidade = 97,
                                .remetente = Remetente(ComDesdobramento::Nao),
                                .consignatario = ConsignatarioDigitadoOuDaLinha(),
                                .embarcador = Embarcador(ComDesdobramento::Nao),
                                .destino = Campo("DESTINO")}),
    .continua = pellardo::Continua(impressao::LinhaDaMarca::Atual),
    .fecho = LinhaDeFecho{.quando = QuandoFecha::SemObservacaoEAreaLivre,
                          .coluna = 9,
                          .tamanho = 126,
                          .fonte = impressao::kComp17},
    .observacao = {.estrategia = EstrategiaObservacao::BlocoPorNota, .coluna = 9},
};

}  // namespace

void ImprimeCertificadoSanitarioSandrovel(TF_CertificadoInspecao** form) {
    ImprimePadrao(FormularioInformado(form, "Certificado " + kSandrovel.nome), kSandrovel);
}

}  // namespace certificados
