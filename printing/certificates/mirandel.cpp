// The Mirandel certificate as data on the compact engine: ten lines a page
// from row 12 for items, the closing line of "*" and up to three slices of
// the body memo, none filled; the host form's footer on rows 22 to 34 of
// every page; "CONTINUA..." on the last item line of a page that is not the
// last, "FINALIZADO   " on the last item line of a document of ten or more.
// Under the billing method "METODO_C" every column of the layout (not of
// the footer, which follows DeslocamentoColuna) sits 10 to the left.
#include "printing/certificates/mirandel.hpp"

#include "printing/certificates/motor_compacto.hpp"
#include "printing/certificates/regras_compacto.hpp"

namespace certificados {
namespace {

using namespace compacto;
using impressao::LinhaDaMarca;

GeometriaCompacta Mirandel(int coluna_base) {
    return {.primeira_linha = 12,
            .linhas_por_pagina = 10,
            .linha_item = LinhaItem(20, 98, 117, 137, 12),
            .coluna_observacao = 15,
            .largura_observacao = 126,
            .rodape = {.celulas = {},
                       .linha = {},
                       .linhas_fixas = true,
                       .do_formulario = &TF_CertificadoInspecao::ImprimeRodapeCertificadoMirandel},
            .continua = {LinhaDaMarca::UltimoItem, coluna_base + 140},
            .coluna_base = coluna_base,
            .linhas_reservadas_ao_item = 0,
            .linha_de_validade = false,
            .preenche = false,
            .linha_de_fecho = LinhaDeFechoCompacta{.coluna = 15, .largura = 89, .fonte = impressao::kNormal},
            .marca_final = MarcaFinal{.a_partir_de = 10, .coluna = coluna_base + 140, .texto = "FINALIZADO   "}};
}

const LayoutCompacto kMirandel{
    .nome = "Certificado Mirandel",
    .comestivel = Mirandel(0),
    .outra = Mirandel(0),
    .regras = {.verificacao_produtos = std::nullopt,
               .etiqueta_lotes = "/*PRG# 6111*/",
               .observacao = ObservacaoCompacta::FatiasDoMemo,
               .inicio = ValoresDoInicio::PrimeiraLinha,
               .largura_consignatario = 0,
               .maximo_fatias = 3},
    .modelo_guia_zero = std::nullopt,
    .metodo_c = Mirandel(-10),
};

}  // namespace

void ImprimeCertificadoSanitarioMirandel(TF_CertificadoInspecao** form) { ImprimeCompacto(form, kMirandel); }

}  // namespace certificados
