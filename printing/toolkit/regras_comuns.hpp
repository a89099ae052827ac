#pragma once
// The cell rules every family reads the same way from its own context: a
// fixed text, the items row's fields, the page totals and the date of the
// document's start, and the item line most layouts print. Each rule is a
// small function object that serves any context giving what it reads
// (`campo(nome)` and `numero(nome)` of the items row, `totais`,
// `inicio.emissao`): a family brings the rule into its namespace and its
// tables name it like any of its own.
#include <optional>
#include <string>
#include <utility>

#include "printing/toolkit/celulas.hpp"
#include "printing/toolkit/cursor_pagina.hpp"
#include "printing/toolkit/regras_valor.hpp"

namespace impressao::comuns {

struct TextoFixo {
    std::string texto;
    template <class Contexto>
    std::optional<std::string> operator()(const Contexto&) const {
        return texto;
    }
};

struct CampoDaLinha {
    std::string nome;
    template <class Contexto>
    std::optional<std::string> operator()(const Contexto& c) const {
        return c.campo(nome);
    }
};

struct NumeroDaLinha {
    std::string nome;
    regras::FormatoNumero formato;
    template <class Contexto>
    std::optional<std::string> operator()(const Contexto& c) const {
        return regras::Numero(c.numero(nome), formato);
    }
};

struct TotalDaPagina {
    double TotaisPagina::*total;
    regras::FormatoNumero formato;
    template <class Contexto>
    std::optional<std::string> operator()(const Contexto& c) const {
        return regras::Numero(c.totais.*total, formato);
    }
};

struct DataDoInicio {
    std::string regras::DataPorExtenso::*parte;
    regras::FormatoAno ano;
    template <class Contexto>
    std::optional<std::string> operator()(const Contexto& c) const {
        return regras::PorExtenso(c.inicio.emissao, ano).*parte;
    }
};

// A text printed as it is.
inline TextoFixo Texto(std::string texto) { return {std::move(texto)}; }

// The items row's field as text.
inline CampoDaLinha Campo(std::string nome) { return {std::move(nome)}; }
// The items row's number field formatted (",0.000" weights, ",0.00" quantities).
inline NumeroDaLinha Numero(std::string nome, regras::FormatoNumero formato) { return {std::move(nome), formato}; }

// The page's weight ",0.000" and quantity (",0.00" unless the layout says
// otherwise).
inline TotalDaPagina PesoDaPagina() { return {&TotaisPagina::peso, regras::FormatoNumero::Peso}; }
inline TotalDaPagina QuantidadeDaPagina(regras::FormatoNumero formato = regras::FormatoNumero::Quantidade) {
    return {&TotaisPagina::quantidade, formato};
}

// The date of the document's start: day "dd", the month's name, the year.
inline DataDoInicio Dia() { return {&regras::DataPorExtenso::dia, regras::FormatoAno::QuatroDigitos}; }
inline DataDoInicio Mes() { return {&regras::DataPorExtenso::mes, regras::FormatoAno::QuatroDigitos}; }
inline DataDoInicio Ano(regras::FormatoAno formato) { return {&regras::DataPorExtenso::ano, formato}; }

// The columns of the usual item line: description, weight ",0.000"
// right-aligned in 15, quantity ",0.00" right-aligned in its width, package
// kind; the fields are the items row's.
struct ColunasDoItem {
    int descricao;
    int peso;
    int quantidade;
    int natureza;
    int largura_quantidade = 9;
    std::string campo_quantidade = "QUANTIDADE";
    std::string campo_natureza = "NATUREZA_VOLUME";
};

template <class Contexto>
TabelaDeCelulas<Contexto> LinhaDeItem(const ColunasDoItem& c) {
    constexpr Alinhamento D = Alinhamento::Direita;
    return {
        {0, c.descricao, Campo("DESCRICAO")},
        {0, c.peso, Numero("PESO", regras::FormatoNumero::Peso), 15, D},
        {0, c.quantidade, Numero(c.campo_quantidade, regras::FormatoNumero::Quantidade), c.largura_quantidade, D},
        {0, c.natureza, Campo(c.campo_natureza)},
    };
}

}  // namespace impressao::comuns
