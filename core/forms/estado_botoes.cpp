#include "core/forms/estado_botoes.hpp"

namespace formularios {

namespace {

bool Estado(const TBotaoLista& botao, bool quandoVisivel) { return botao.visivel ? quandoVisivel : botao.habilitado; }

}  // namespace

TEstadoBotoes EstadoBotoesLista(const TSituacaoLista& s) {
    TEstadoBotoes estado{};
    // New records do not depend on a row being there, and the button is set
    // visible or not.
    estado.novo = !s.NO_Insert;
    estado.altera = Estado(s.altera, s.temRegistro);
    estado.exclui = Estado(s.exclui, s.temRegistro && !s.NO_Delete);
    estado.imprime = Estado(s.imprime, s.temRegistro);
    return estado;
}

}  // namespace formularios
