#include "stock_query/u_pesquisa_global5_report.hpp"

namespace consulta_estoque {

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(forms::TComponent* owner) : forms::TForm(owner) {
    SetCaption("Pesquisa");
}

}  // namespace consulta_estoque
