#pragma once
// The record editor of one price release: TCF_LiberacaoPrecoDetalhe is the
// declared editor (entity, table, condition, product and date codes, the
// expected quantity, previous and released price), TF_LiberacaoPrecoDetalhe
// adds the switches, the commission and cost edits and the handlers. It
// edits the current record of its list's MainTable (its owner, a
// TF_LiberacaoPreco), resolves each code as the user leaves it, proposes
// table, condition and table price, and warns about a discount outside the
// user's ranges; saving runs the list's release rule.
//
// vLiberacaoTelaPedido holds one element while the order detail hands an
// item over: the editor copies it into the release and locks everything
// but the released price and the switches.
#include <vector>

#include "core/forms/c_detailgrid5.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/forms/extctrls.hpp"
#include "platform/forms/stdctrls.hpp"
#include "sales/order_detail/liberacao_preco.hpp"

namespace aprovacoes {

class TF_LiberacaoPreco;

using pedidos::TLiberacaoTelaPedido;

class TCF_LiberacaoPrecoDetalhe : public formularios::TF_DetailGrid5 {
    FORMS_CLASS(TCF_LiberacaoPrecoDetalhe, formularios::TF_DetailGrid5)
public:
    // owner: the release list whose MainTable the editor shows.
    explicit TCF_LiberacaoPrecoDetalhe(TF_LiberacaoPreco* owner);

    forms::TPanel* Panel1 = nullptr;
    forms::TPanel* Panel2 = nullptr;
    forms::TPanel* Panel3 = nullptr;
    forms::TDBText* DBText1 = nullptr;  // Cliente
    forms::TDBText* DBText2 = nullptr;  // Produto
    forms::TDBText* DBText3 = nullptr;  // Representante
    forms::TDBText* DBText4 = nullptr;  // previous price
    forms::TDBText* DBText5 = nullptr;  // Tabela Preço
    forms::TDBText* DBText6 = nullptr;  // Condição Pagamento
    forms::TDBEdit* DBEdit1 = nullptr;  // client entity code
    forms::TDBEdit* DBEdit2 = nullptr;  // product code
    forms::TDBEdit* DBEdit3 = nullptr;  // representative entity code
    forms::TDBEdit* DBEdit4 = nullptr;  // released price
    forms::TDBEdit* DBEdit5 = nullptr;  // table number
    forms::TDBEdit* DBEdit6 = nullptr;  // condition code
    forms::TDBEdit* DBEdit9 = nullptr;  // expected quantity
    forms::TDBDateEdit* AdrockDBDateTimeEdit1 = nullptr;
    forms::TSpeedButton* SpeedButton1 = nullptr;  // products
    forms::TSpeedButton* SpeedButton2 = nullptr;  // representatives
    forms::TSpeedButton* SpeedButton3 = nullptr;  // price tables
    forms::TSpeedButton* SpeedButton4 = nullptr;  // payment conditions
    forms::TSpeedButton* SpeedButton8 = nullptr;  // clients

    TF_LiberacaoPreco& Lista() const { return *lista_; }

protected:
    TF_LiberacaoPreco* lista_;
};

class TF_LiberacaoPrecoDetalhe : public TCF_LiberacaoPrecoDetalhe {
    FORMS_CLASS(TF_LiberacaoPrecoDetalhe, TCF_LiberacaoPrecoDetalhe)
public:
    explicit TF_LiberacaoPrecoDetalhe(TF_LiberacaoPreco* owner);

    forms::TDBCheckBox* ckhLiberarRede = nullptr;
    forms::TDBText* DBText7 = nullptr;  // Usuário Liberação
    forms::TDBText* DBText8 = nullptr;  // previous cost
    forms::TDBEdit* DBEdit7 = nullptr;  // commission
    forms::TDBEdit* DBEdit8 = nullptr;  // released cost
    forms::TDBCheckBox* AdrockDBCheckBox1 = nullptr;  // Altera Comissão
    forms::TDBCheckBox* cxDBCheckBox1 = nullptr;      // Altera Preço Custo
    forms::TDBCheckBox* DBChk_VendaLiberada = nullptr;
    data::TQuery Q_Entidade;

    bool Ativo = false;
    std::vector<TLiberacaoTelaPedido> vLiberacaoTelaPedido;

    bool CondicaoAtiva() const { return CondicaoAtiva_; }

    void FormShow(forms::TObject* Sender);
    void FormClose(forms::TObject* Sender, forms::TCloseAction& Action);
    void DBEdit3Exit(forms::TObject* Sender);
    void DBEdit1Exit(forms::TObject* Sender);
    void DBEdit5Exit(forms::TObject* Sender);
    void DBEdit6Exit(forms::TObject* Sender);
    void DBEdit2Exit(forms::TObject* Sender);
    void AdrockDBDateTimeEdit1Exit(forms::TObject* Sender);
    void DBEdit9Exit(forms::TObject* Sender);
    void DBEdit4Exit(forms::TObject* Sender);
    void DBEdit3KeyDown(forms::TObject* Sender, forms::Word& Key, forms::TShiftState Shift);
    void DBEdit1KeyDown(forms::TObject* Sender, forms::Word& Key, forms::TShiftState Shift);
    void DBEdit5KeyDown(forms::TObject* Sender, forms::Word& Key, forms::TShiftState Shift);
    void DBEdit6KeyDown(forms::TObject* Sender, forms::Word& Key, forms::TShiftState Shift);
    void DBEdit2KeyDown(forms::TObject* Sender, forms::Word& Key, forms::TShiftState Shift);
    void SpeedButton1Click(forms::TObject* Sender);
    void SpeedButton2Click(forms::TObject* Sender);
    void SpeedButton3Click(forms::TObject* Sender);
    void SpeedButton4Click(forms::TObject* Sender);
    void SpeedButton8Click(forms::TObject* Sender);
    void AdrockDBCheckBox1Click(forms::TObject* Sender);
    void cxDBCheckBox1Click(forms::TObject* Sender);

    void PreencheDadosTelaPedido();
    void SugereTabelaCondicao();
    void SugereTabelaPreco();
    void SugereCondicaoPagamento();
    void DefineCondicaoAtiva(bool Habilita);
    void DefineQuantidadePrevista(bool Habilita);

private:
    data::TQuery& Tabela() const;
    data::TField& Campo(const char* nome) const;
    bool Editando() const;
    void ChaveDeAlternancia(forms::TDBCheckBox& chave, forms::TDBEdit& edit, const char* campo);
    bool CondicaoAtiva_ = true;
};

}  // namespace aprovacoes
