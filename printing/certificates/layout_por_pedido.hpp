#pragma once
// A per-order layout as data: where each value lands on the page and the few
// rules in which the customers' documents differ. The page engine
// (motor_por_pedido.hpp) prints any layout described this way; a new
// customer layout of the family is one more table of these values.
#include <cstddef>
#include <string>
#include <vector>

namespace certificados {

// Columns of an item line.
struct ColunasItem {
    int descricao = 8;
    int peso = 0;        // weight right-aligned in 15
    int quantidade = 0;  // quantity right-aligned in 10
    int natureza = 0;    // kind of package
};

// Rows and columns of the page footer, line by line.
struct LinhasRodape {
    int linha_notas;  // line 1
    int notas, serie, peso, quantidade, graus;
    int linha_embarque;  // line 2
    int ponto_embarque, posicao_s;
    int linha_marca;  // line 3
    int marca, consignatario;
    int linha_origem;  // line 4
    int origem, posicao_h;
    int linha_placa;  // line 5
    int placa, destino;
    int linha_lacre;  // line 6
    int hora_lacre, numero_lacre;
    int linha_vias;  // line 7
    int vias;
    int linha_data;  // line 8
    int cidade, dia, mes, ano;
};

// The three moments a footer is printed.
enum class OcasiaoRodape {
    QuebraItens,       // page break between two item rows
    QuebraObservacao,  // page break while the closing observation is printed
    Final,             // the last page
};

// The values of the footer, in the order of LinhasRodape.
enum class CampoRodape {
    Notas, Serie, PesoPagina, QuantidadePagina, Graus,
    PontoEmbarque, PosicaoS,
    Marca, Consignatario,
    Origem, PosicaoH,
    Placa, Destino,
    HoraLacre, NumeroLacre,
    Vias,
    Cidade, Dia, Mes, Ano,
};

// One value printed elsewhere on one occasion: at another column, and at
// another row when `linha` is not 0. With so_valor_da_linha the move applies
// only when the value does not come from what the user typed on the form
// ("DIVERSOS" or the items row's value).
struct ExcecaoRodape {
    OcasiaoRodape ocasiao;
    CampoRodape campo;
    int coluna;
    bool so_valor_da_linha = false;
    int linha = 0;
};

// One of a layout's two page geometries (edible products or not).
struct GeometriaPorPedido {
    int primeira_linha;     // R0: first item row of every page
    int linhas_por_pagina;  // L: item rows per page, observation block included
    ColunasItem item;
    int coluna_observacao = 8;  // observation slices and filler lines
    LinhasRodape rodape;
    std::vector<ExcecaoRodape> excecoes{};
};

enum class DataEmissaoPadrao {
    PrimeiraLinha,  // DATA_EMISSAO of the first items row
    Hoje,           // today's date of the local clock
};

// Whose name a footer position shows when the transfer split is off.
enum class Parte { Remetente, Embarcador };

struct RegrasPorPedido {
    // Comment that tags the lot-marking statement for the database's
    // statement statistics ("/*PRG# 6111*/").
    std::string etiqueta_programa{};
    DataEmissaoPadrao data_padrao = DataEmissaoPadrao::Hoje;
    Parte posicao_s = Parte::Embarcador;  // footer line 2, right
    Parte posicao_h = Parte::Remetente;   // footer line 4, right
    std::string campo_placa = "PLACAS";
    std::size_t limite_consignatario = 0;  // characters kept; 0 keeps all
    std::string hora_lacre_zero{};         // printed when no seal time is set
    std::string formato_ano = "yyyy";
    int largura_fatia = 120;  // observation slice and filler line width
};

struct LayoutPorPedido {
    std::string nome;
    GeometriaPorPedido comestivel;
    GeometriaPorPedido outra;
    RegrasPorPedido regras;
};

}  // namespace certificados
