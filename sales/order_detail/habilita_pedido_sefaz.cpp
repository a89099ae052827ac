// The order detail's tax-registry check: whether the order's category is
// consulted, and the release ("Habilitar Pedido") of an order the registry
// could not answer for, by a user with the right, proved by a second login,
// with a reason recorded as a customer occurrence.
#include <exception>

#include "core/forms/libera_ao_sair.hpp"
#include "core/forms/u_login_confirmacao.hpp"
#include "core/forms/u_motivo_sintegra.hpp"
#include "platform/data/errors.hpp"
#include "platform/data/field.hpp"
#include "platform/data/params.hpp"
#include "platform/data/transaction_scope.hpp"
#include "platform/forms/blocks/rule_chain.hpp"
#include "platform/forms/dialogs.hpp"
#include "sales/order_detail/sql_campos_comerciais.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

namespace pedidos {

namespace sqlc = sql_campos_comerciais;

bool TF_DigitacaoPedidoDetalhe::ativaConsultaSEFAZ(double SequencialCategoriaPedido) {
    if (SequencialCategoriaPedido == 0) return true;
    data::TQuery q;
    q.SQL.SetText(sqlc::ConsultaSefazCategoria());
    q.ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO").Value(SequencialCategoriaPedido);
    q.Open();
    return !q.IsEmpty() && q.Fields(0).AsFloat() == 1;
}

void TF_DigitacaoPedidoDetalhe::RegistraOcorrenciaCliente(double CodigoCliente, const std::string& Motivo) {
    data::TQuery q;
    q.SQL.SetText(sqlc::RegistraOcorrenciaCliente());
    q.ParamByName("CODIGO_CLIENTE").Value(CodigoCliente);
    q.ParamByName("HISTORICO").Value(Motivo);
    q.ExecSQL();
}

void TF_DigitacaoPedidoDetalhe::btnHabilitaPedidoClick(forms::TObject*) {
    data::TDataSet& cab = MainTable != nullptr ? *MainTable : Lista().MainTable;
    const std::string situacao = cab.FieldByName("SITUACAO_SINTEGRA").AsString();
    if (situacao == "B" || situacao == "H" || situacao == "F") {
        forms::MessageDlg("Não é possivel Habilitar o pedido por que o pedido esta com a situação: " +
                              txtSituacaoConsultaSefaz->Caption(),
                          forms::mtWarning, {forms::mbOK});
        return;
    }
    data::TQuery direito;
    direito.SQL.SetText(sqlc::LiberaPedidoSemSintegra());
    direito.Open();
    if (direito.IsEmpty() || direito.Fields(0).IsNull() || direito.Fields(0).AsFloat() != 1)
        forms::rules::Enforce(forms::rules::Warning("Usuário sem permissão para Habilitar o Pedido"),
                              "btnHabilitaPedidoClick", "permissão");

    using formularios::F_Login_Confirmacao;
    using formularios::F_MotivoSintegra;
    try {
        F_Login_Confirmacao = forms::Create<formularios::TF_Login_Confirmacao>(this);
        formularios::LiberaAoSair login(F_Login_Confirmacao);
        F_Login_Confirmacao->ShowModal();
        if (!F_Login_Confirmacao->conectou) return;

        F_MotivoSintegra = forms::Create<formularios::TF_MotivoSintegra>(this);
        // Released and the header saved (and back in edit) whatever happens
        // once the reason was asked for; a release saves on its own.
        struct Conclui {
            TF_DigitacaoPedidoDetalhe& tela;
            data::TDataSet& cab;
            bool gravado = false;
            ~Conclui() noexcept(false) {
                if (F_MotivoSintegra != nullptr) {
                    F_MotivoSintegra->Free();
                    F_MotivoSintegra = nullptr;
                }
                if (gravado) return;
                if (std::uncaught_exceptions() > 0) {
                    try {
                        Salva();
                    } catch (...) {
                    }
                    return;
                }
                Salva();
            }
            void Salva() {
                tela.Grava();
                cab.Edit();
            }
        } conclui{*this, cab};
        F_MotivoSintegra->ShowModal();
        if (F_MotivoSintegra->ok) {
            // The occurrence and the released header are one save: the
            // transaction begun here is the one the save commits or rolls
            // back, so neither is kept without the other. A failed save is
            // not tried again without the occurrence.
            conclui.gravado = true;
            if (!data::IsEditing(cab.State())) cab.Edit();
            const rtl::Variant anterior = cab.FieldByName("SITUACAO_SINTEGRA").Value();
            try {
                data::TransactionScope transacao(cab.Database());
                cab.FieldByName("SITUACAO_SINTEGRA").AsString("F");
                RegistraOcorrenciaCliente(cab.FieldByName("CODIGO_CLIENTE").AsFloat(),
                                          F_MotivoSintegra->Memo1->Text());
                conclui.Salva();
            } catch (...) {
                if (data::IsEditing(cab.State())) cab.FieldByName("SITUACAO_SINTEGRA").Value(anterior);
                throw;
            }
            txtSituacaoConsultaSefaz->SetCaption("HABILITADO PELO USUÁRIO");
            btnHabilitaPedido->SetEnabled(false);
        }
    } catch (const data::EDBEngineError& e) {
        if (e.ConnectionLost()) throw;
        throw rtl::EAbort();
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception&) {
        throw rtl::EAbort();
    }
}

}  // namespace pedidos
