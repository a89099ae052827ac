#pragma once
// Which toolbar buttons of a list screen are enabled, from the user's rights
// and whether the list has a row. Buttons that the screen hides keep
// whatever state they had; the update right changes nothing here (the
// record editor shows the record read-only instead).
namespace formularios {

struct TBotaoLista {
    bool visivel = true;
    bool habilitado = true;
};

struct TSituacaoLista {
    bool NO_Insert = false;
    bool NO_Delete = false;
    bool temRegistro = false;
    TBotaoLista novo, altera, exclui, imprime;
};

struct TEstadoBotoes {
    bool novo, altera, exclui, imprime;  // enabled states
};

TEstadoBotoes EstadoBotoesLista(const TSituacaoLista& situacao);

}  // namespace formularios
