#include "printing/certificates/calbrio.hpp"

#include "platform/rtl/exceptions.hpp"
#include "printing/certificates/motor_por_pedido.hpp"

namespace certificados {
namespace {

// Calbrio's edible page; Vellos prints every order on it.
const GeometriaPorPedido kCalbrioComestivel{
    .primeira_linha = 16,
    .linhas_por_pagina = 18,
    .item = {.descricao = 8, .peso = 80, .quantidade = 103, .natureza = 122},
    .coluna_observacao = 8,
    .rodape = {.linha_notas = 35, .notas = 30, .serie = 60, .peso = 80, .quantidade = 103, .graus = 122,
               .linha_embarque = 37, .ponto_embarque = 37, .posicao_s = 106,
               .linha_marca = 39, .marca = 37, .consignatario = 106,
               .linha_origem = 41, .origem = 49, .posicao_h = 106,
               .linha_placa = 43, .placa = 36, .destino = 106,
               .linha_lacre = 45, .hora_lacre = 49, .numero_lacre = 106,
               .linha_vias = 47, .vias = 99,
               .linha_data = 50, .cidade = 64, .dia = 101, .mes = 115, .ano = 150},
    .excecoes = {},
};

const GeometriaPorPedido kCalbrioOutra{
    .primeira_linha = 19,
    .linhas_por_pagina = 14,
    .item = {.descricao = 8, .peso = 78, .quantidade = 100, .natureza = 119},
    .coluna_observacao = 8,
    .rodape = {.linha_notas = 34, .notas = 30, .serie = 60, .peso = 78, .quantidade = 100, .graus = 120,
               .linha_embarque = 36, .ponto_embarque = 37, .posicao_s = 106,
               .linha_marca = 38, .marca = 37, .consignatario = 106,
               .linha_origem = 40, .origem = 49, .posicao_h = 106,
               .linha_placa = 42, .placa = 36, .destino = 106,
               .linha_lacre = 45, .hora_lacre = 49, .numero_lacre = 106,
               .linha_vias = 47, .vias = 95,
               .linha_data = 49, .cidade = 62, .dia = 101, .mes = 115, .ano = 150},
    .excecoes = {},
};

GeometriaPorPedido narvic(int coluna_cidade) {
    return {
        .primeira_linha = 17,
        .linhas_por_pagina = 12,
        .item = {.descricao = 8, .peso = 85, .quantidade = 106, .natureza = 130},
        .coluna_observacao = 8,
        .rodape = {.linha_notas = 29, .notas = 30, .serie = 60, .peso = 85, .quantidade = 106, .graus = 132,
                   .linha_embarque = 33, .ponto_embarque = 37, .posicao_s = 106,
                   .linha_marca = 35, .marca = 37, .consignatario = 106,
                   .linha_origem = 37, .origem = 40, .posicao_h = 106,
                   .linha_placa = 39, .placa = 34, .destino = 106,
                   .linha_lacre = 41, .hora_lacre = 49, .numero_lacre = 106,
                   .linha_vias = 43, .vias = 85,
                   .linha_data = 47, .cidade = coluna_cidade, .dia = 101, .mes = 117, .ano = 150},
        .excecoes = {},
    };
}

GeometriaPorPedido oltruva(int coluna_graus, int coluna_cidade, std::vector<ExcecaoRodape> excecoes) {
    return {
        .primeira_linha = 20,
        .linhas_por_pagina = 16,
        .item = {.descricao = 8, .peso = 77, .quantidade = 100, .natureza = 130},
        .coluna_observacao = 8,
        .rodape = {.linha_notas = 38, .notas = 30, .serie = 60, .peso = 77, .quantidade = 100, .graus = coluna_graus,
                   .linha_embarque = 40, .ponto_embarque = 37, .posicao_s = 110,
                   .linha_marca = 42, .marca = 37, .consignatario = 112,
                   .linha_origem = 44, .origem = 40, .posicao_h = 112,
                   .linha_placa = 46, .placa = 34, .destino = 112,
                   .linha_lacre = 48, .hora_lacre = 49, .numero_lacre = 112,
                   .linha_vias = 50, .vias = 90,
                   .linha_data = 53, .cidade = coluna_cidade, .dia = 101, .mes = 117, .ano = 150},
        .excecoes = std::move(excecoes),
    };
}

const LayoutPorPedido kCalbrio{
    .nome = "Calbrio",
    .comestivel = kCalbrioComestivel,
    .outra = kCalbrioOutra,
    .regras = {.etiqueta_programa = "/*PRG# 6111*/",
               .data_padrao = DataEmissaoPadrao::PrimeiraLinha,
               .posicao_s = Parte::Remetente,
               .posicao_h = Parte::Embarcador},
};

const LayoutPorPedido kCalbrioNarvic{
    .nome = "Calbrio Narvic",
    .comestivel = narvic(64),
    .outra = narvic(62),
    .regras = {.etiqueta_programa = "/*PRG# 6111*/", .campo_placa = "PLACA_VEICULO"},
};

const LayoutPorPedido kCalbrioOltruva{
    .nome = "Calbrio Oltruva",
    .comestivel = oltruva(132, 64,
                          {{OcasiaoRodape::Final, CampoRodape::Destino, 115, true},
                           {OcasiaoRodape::Final, CampoRodape::NumeroLacre, 115}}),
    .outra = oltruva(130, 62,
                     {{OcasiaoRodape::QuebraItens, CampoRodape::NumeroLacre, 115},
                      {OcasiaoRodape::Final, CampoRodape::Consignatario, 115, true}}),
    .regras = {.etiqueta_programa = "/*PRG# 6111*/",
               .limite_consignatario = 36,
               .hora_lacre_zero = "XXXXXX",
               .formato_ano = "yy"},
};

const LayoutPorPedido kCalbrioVellos{
    .nome = "Calbrio Vellos",
    .comestivel = kCalbrioComestivel,
    .outra = kCalbrioComestivel,
    .regras = {.etiqueta_programa = "/*PRG# 8274*/"},
};

void imprimir(TF_CertificadoInspecao** form, const LayoutPorPedido& layout) {
    if (form == nullptr || *form == nullptr)
        throw rtl::Exception("Certificado " + layout.nome + ": o formulário de impressão não foi informado");
    ImprimePorPedido(**form, layout);
}

}  // namespace

void ImprimeCertificadoSanitarioCalbrio(TF_CertificadoInspecao** form) { imprimir(form, kCalbrio); }
void ImprimeCertificadoSanitarioCalbrioNarvic(TF_CertificadoInspecao** form) { imprimir(form, kCalbrioNarvic); }
void ImprimeCertificadoSanitarioCalbrioOltruva(TF_CertificadoInspecao** form) { imprimir(form, kCalbrioOltruva); }
void ImprimeCertificadoSanitarioCalbrioVellos(TF_CertificadoInspecao** form) { imprimir(form, kCalbrioVellos); }

}  // namespace certificados
