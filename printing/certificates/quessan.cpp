#include "printing/certificates/quessan.hpp"

#include "printing/certificates/motor_compacto.hpp"
#include "printing/certificates/regras_compacto.hpp"

namespace certificados {
namespace {

using namespace compacto;
using impressao::LinhaDaMarca;
constexpr impressao::Alinhamento D = impressao::Alinhamento::Direita;

// Weight, quantity, package kind and degrees sit `d` columns left on the
// edible page.
TabelaCompacta LinhaItem(int d) { return compacto::LinhaItem(4, 76 + d, 96 + d, 113 + d); }

// Rows from B, the footer's first row (25 on both pages). The edible page
// adds the plant's block at column 33, the copies and the city.
TabelaCompacta Rodape(bool comestivel) {
    const int d = comestivel ? -4 : 0;
    TabelaCompacta t{
        {0, 22, Notas()},
        {0, 55, Serie()},
        {0, 76 + d, PesoDaPagina(), 15, D},
        {0, 96 + d, QuantidadeDaPagina(FormatoNumero::QuantidadeTresCasas), 9, D},
        {0, 113 + d, Graus()},
    };
    if (comestivel) {
        t.insert(t.end(), {
                              {2, 33, PontoEmbarque()},
                              {3, 33, Marca()},
                              {4, 33, Origem()},
                              {5, 33, compacto::Placa("placa_veiculo", FormatoPlaca::Rodoviario)},
                          });
    }
    t.insert(t.end(), {
                          {6, 33, HoraLacre()},
                          {6, 89, Campo("NUMERO_LACRE")},
                          {2, 89, Remetente()},
                          {3, 89, Consignatario()},
                          {4, 89, Embarcador()},
                          {5, 89, Destino()},
                      });
    if (comestivel) {
        t.insert(t.end(), {
                              {8, 71, Vias(Copias::Sempre)},
                              {10, 62, Cidade(","), 30, D},
                              NaLinhaDaData(10, 94, Dia()),
                              NaLinhaDaData(10, 107, Mes()),
                              NaLinhaDaData(10, 130, Ano(FormatoAno::DoisDigitos)),
                          });
    } else {
        t.insert(t.end(), {
                              NaLinhaDaData(10, 75, Dia()),
                              NaLinhaDaData(10, 103, Mes()),
                              NaLinhaDaData(10, 121, Ano(FormatoAno::DoisDigitos)),
                          });
    }
    return t;
}

// Edible: items on rows 15 to 24. Otherwise rows 12 to 23, and the footer
// first moves the row down one. Either way the footer starts on row 25,
// where "CONTINUA..." joins it.
GeometriaCompacta Quessan(bool comestivel) {
    return {.primeira_linha = comestivel ? 15 : 12,
            .linhas_por_pagina = comestivel ? 10 : 12,
            .linha_item = LinhaItem(comestivel ? -4 : 0),
            .coluna_observacao = 4,
            .largura_observacao = 132,
            .rodape = {.celulas = Rodape(comestivel), .linha = {.antes = comestivel ? 0 : 1, .depois = 0}},
            .continua = {LinhaDaMarca::Atual, 124},
            .coluna_base = 0};
}

const LayoutCompacto kQuessan{
    .nome = "Certificado Quessan",
    .comestivel = Quessan(true),
    .outra = Quessan(false),
    .regras = {.verificacao_produtos = "/*PRG#8641*/", .etiqueta_lotes = {}, .observacao = ObservacaoCompacta::Colada},
};

}  // namespace

void ImprimeCertificadoSanitarioQuessan(TF_CertificadoInspecao** form) { ImprimeCompacto(form, kQuessan); }

}  // namespace certificados
