#pragma once
// The footer of a per-order page as one position per field: the values every
// per-order guide prints (invoices and page totals, the parties, transport,
// seal, copies, place and date), each at its row and column, with the moves
// of a field on one occasion. A member's footer is one of these; the engine
// prints the table it makes.
#include <string>

#include "printing/certificates/layout_por_pedido.hpp"
#include "printing/toolkit/regras_valor.hpp"

namespace certificados::por_pedido {

using Movimentos = impressao::Excecoes<ContextoPorPedido>;

struct CampoDoRodape {
    int linha = 0;
    int coluna = 0;
    Movimentos movimentos{};
};

struct RodapePorPedido {
    CampoDoRodape notas;           // typed invoices, else NOTAS
    CampoDoRodape serie;           // edSerie
    CampoDoRodape peso;            // the page's weight, ",0.000" right-aligned in 15
    CampoDoRodape quantidade;      // the page's quantity, ",0.00" right-aligned in 10
    CampoDoRodape graus;           // only when edGrau1 is not "0"
    CampoDoRodape ponto_embarque;  // split edit, else PONTO_EMBARQUE
    CampoDoRodape remetente;       // split edit, else the sender of the start
    CampoDoRodape marca;           // split edit, else MARCA
    CampoDoRodape consignatario;   // typed, else "DIVERSOS", else the consignee of the start
    CampoDoRodape origem;          // split edit, else the establishment, else "SIF - " and a number
    CampoDoRodape embarcador;      // split edit, else the shipper of the start
    CampoDoRodape veiculo;         // "ROD: " and the vehicle field
    CampoDoRodape destino;         // typed, else "DIVERSOS", else DESTINO
    CampoDoRodape hora_lacre;      // only when a seal time is set
    CampoDoRodape lacre;           // NUMERO_LACRE
    CampoDoRodape vias;            // "00", only above 0
    CampoDoRodape cidade;          // CIDADE of Q_Empresa right-aligned in 30
    CampoDoRodape dia;             // of the issue date of the start
    CampoDoRodape mes;
    CampoDoRodape ano;             // "YYYY"
    std::string campo_veiculo = "PLACAS";
};

// The footer's cells, in the order of the fields above.
TabelaPorPedido TabelaDoRodape(const RodapePorPedido& rodape);

}  // namespace certificados::por_pedido
