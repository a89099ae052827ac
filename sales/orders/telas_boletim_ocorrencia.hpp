#pragma once
// The return-bulletin screens as the re-invoicing of a bulletin sees them.
// They belong to the bulletin module of the ERP, which opens the order list
// with the origin "BO" while both are open and puts them into the two unit
// variables below; this library never creates them. Only what the
// re-invoicing reads and writes is declared here: the bulletin module's
// screens implement it, tests put a stand-in there.
namespace data {
class TDataSet;
}

namespace pedidos {

// The bulletin list (a list screen on TF_EntryGrid5).
class TelaBoletimOcorrencia {
public:
    virtual ~TelaBoletimOcorrencia() = default;
    // The bulletin header, positioned on the bulletin being re-invoiced
    // (column ID_BOLETIM_OCORRENCIA_DEV).
    virtual data::TDataSet& MainTable() = 0;
};

// The bulletin detail (a record editor on TF_DetailGrid5).
class TelaBoletimOcorrenciaDetalhe {
public:
    virtual ~TelaBoletimOcorrenciaDetalhe() = default;
    // The same bulletin header: ID_BOLETIM_OCORRENCIA_DEV,
    // PENDENTE_REFATURAMENTO, DESC_RAFATURAMENTO.
    virtual data::TDataSet& MainTable() = 0;
    // Positioned on the load list of the returned goods: UF_PLACA,
    // CODIGO_VEICULO, PLACA_VEICULO, PLACA_CARRETA, PLACA_CARRETA2,
    // NUMERO_LACRE, SEQUENCIAL_TRANSPORTADORA.
    virtual data::TDataSet& Q_RomaneioDevolucao() = 0;
    // Whether the re-invoicing marker is shown; undoing an order clears the
    // bulletin's PENDENTE_REFATURAMENTO only while it is hidden.
    virtual bool MarcadorRefaturamentoVisivel() const = 0;

    // The order header the re-invoicing order is read from (CODIGO_EMPRESA,
    // DATA_EMISSAO, SEQUENCIAL_REGIAO_VENDA): the order screen sets it to its
    // own header before generating. Not owned.
    data::TDataSet* PedidoRefaturamento = nullptr;
};

// Set by the bulletin module while its screens are open; nullptr otherwise.
extern TelaBoletimOcorrencia* F_BoletimOcorrencia;
extern TelaBoletimOcorrenciaDetalhe* F_BoletimOcorrenciaDetalhe;

}  // namespace pedidos
