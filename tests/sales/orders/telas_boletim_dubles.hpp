#pragma once
// A stand-in for the bulletin module's detail screen: its bulletin header,
// the load list of the returned goods and the order header read straight
// from the tables over "Data_Base", and a marker whose visibility the test
// sets.
#include <string>

#include "platform/data/query.hpp"
#include "sales/orders/telas_boletim_ocorrencia.hpp"

namespace testespedidos {

class BoletimDetalheDuble : public pedidos::TelaBoletimOcorrenciaDetalhe {
public:
    // Bulletin, its returned goods' load list and the re-invoicing order.
    BoletimDetalheDuble(double boletim, double romaneioDevolucao, double pedido)
        : boletim_("Data_Base"), romaneio_("Data_Base"), pedido_("Data_Base") {
        boletim_.SQL.SetText(
            "SELECT id_boletim_ocorrencia_dev, pendente_refaturamento, refaturamento,"
            "       CAST(NULL AS varchar) AS desc_rafaturamento"
            "  FROM zavro_ven.boletim_ocorrencia_dev WHERE id_boletim_ocorrencia_dev = :ID");
        boletim_.ParamByName("ID").AsFloat(boletim);
        boletim_.Open();
        romaneio_.SQL.SetText(
            "SELECT uf_placa, codigo_veiculo, placa_veiculo, placa_carreta, placa_carreta2, numero_lacre,"
            "       sequencial_transportadora FROM zavro_ven.romaneio WHERE sequencial_romaneio = :R");
        romaneio_.ParamByName("R").AsFloat(romaneioDevolucao);
        romaneio_.Open();
        pedido_.SQL.SetText(
            "SELECT sequencial_pedido, codigo_empresa, data_emissao, sequencial_regiao_venda"
            "  FROM zavro_ven.pedido WHERE sequencial_pedido = :P");
        pedido_.ParamByName("P").AsFloat(pedido);
        pedido_.Open();
        PedidoRefaturamento = &pedido_;
    }

    data::TDataSet& MainTable() override { return boletim_; }
    data::TDataSet& Q_RomaneioDevolucao() override { return romaneio_; }
    bool MarcadorRefaturamentoVisivel() const override { return marcadorVisivel; }

    bool marcadorVisivel = true;

private:
    data::TQuery boletim_;
    data::TQuery romaneio_;
    data::TQuery pedido_;
};

}  // namespace testespedidos
