#pragma once
// The user's rights on the screen being worked on, as the server's package
// reports them: each right is denied exactly when its function gives 1 (a
// null counts as 0, allowed).
namespace formularios {

struct TDireitosTela {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// One query on "Data_Base"; its failure propagates.
TDireitosTela LeDireitosTela();

}  // namespace formularios
