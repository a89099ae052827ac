#pragma once
// Load list builder with loading order (caption "-"): the order list opens
// it instead of TF_AdicionaPedidoRomaneio when the company's
// utiliza_ordem_carregamento is not 0, into
// F_AdicionaPedidoRomaneioCarregamento. The screen of TF_MontagemRomaneio,
// with these differences:
//
// - candidates: every order not cancelled, open ones too, always within the
//   order list's period (its date editors); orders ticked in the order list
//   do not restrict them; there is no own-orders box;
// - every order of a list shares the list's cost object (its category's);
// - the orders one add puts on a list share one loading position, except
//   on a list the add made, which is numbered 1, 2, ... in its list order;
// - a Marchant order may not be added with other orders, nor to a list that
//   holds one, but an ordinary order may join a list holding one;
// - the footer shows the gross weight; the load list sorts by title;
// - removals never touch ZAVRO.CLAUSULA_IN; remove-all leaves the orders
//   that have lots; an emptied list with items stays;
// - the release never reverses the sequence;
// - closing is refused, silently, while the list has orders.
#include <string>
#include <vector>

#include "platform/forms/form.hpp"
#include "sales/orders/montagem_romaneio.hpp"

namespace pedidos {

class TF_AdicionaPedidoRomaneioCarregamento : public TF_MontagemRomaneio {
    FORMS_CLASS(TF_AdicionaPedidoRomaneioCarregamento, TF_MontagemRomaneio)
public:
    explicit TF_AdicionaPedidoRomaneioCarregamento(forms::TComponent* owner);

    void FormCreate(forms::TObject* Sender) override;
    void FormShow(forms::TObject* Sender) override;
    void FormClose(forms::TObject* Sender, forms::TCloseAction& Action) override;
    void b_AdicionaClick(forms::TObject* Sender) override;
    void b_Adiciona_TodosClick(forms::TObject* Sender) override;
    void b_RemoveClick(forms::TObject* Sender) override;
    void b_Remove_TodosClick(forms::TObject* Sender) override;
    void Q_Pedido_RomaneioAfterOpen(data::TDataSet& DataSet) override;
    // The gross weight of the list's orders.
    void TotalizaPeso() override;

    // Refuses (error, silent abort) when an order among the keys has a
    // category whose cost object is not the list's.
    void VerificaObjetoCustoRomaneio(const std::string& textoChaves, double romaneio);
    // Puts the first quantos keys on the list at one position, after the
    // cost-object check, each order passing the overdue-customer check.
    void IncluiPedidosRomaneio(int quantos, int posicao, const std::string& romaneio, const std::string& textoChaves,
                               const std::vector<double>& chaves);

protected:
    void AtribuiPeriodo() override;
    void AntesDeEnviar() override {}
    void RomaneioEscolhido() override { existe_romaneio = true; }

private:
    // The keys of the selected candidates, in the list's order, after the
    // Marchant check of this builder.
    std::vector<double> SelecionadosConferidos();
    void RemoveChaves(const std::vector<double>& chaves);
    void AcrescentaChaves(const std::vector<double>& chaves);
    void ExcluiRomaneioVazio();
};

extern TF_AdicionaPedidoRomaneioCarregamento* F_AdicionaPedidoRomaneioCarregamento;

}  // namespace pedidos
