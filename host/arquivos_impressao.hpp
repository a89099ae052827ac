#pragma once
// The files of one print in the output folder: written under passing names
// first, put in place only once every one of them is whole, and removed
// again unless the print is kept. A document whose lots and number were
// undone must not lie in the folder as if it had been issued.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/charprint/job.hpp"

namespace host {

class ArquivosDaImpressao {
public:
    ArquivosDaImpressao() = default;
    ~ArquivosDaImpressao();
    ArquivosDaImpressao(const ArquivosDaImpressao&) = delete;
    ArquivosDaImpressao& operator=(const ArquivosDaImpressao&) = delete;

    // Every document of the job as text, ESC/P and PDF, and its first page
    // as a PNG to look at, into `pasta` under `base`-<component>. Throws
    // std::runtime_error naming the folder when one cannot be written; what
    // was written by then is removed.
    void Grava(const charprint::Impressao& impressao, const std::string& pasta, const std::string& base);
    // The print stands: its files stay.
    void Mantem() { escritos_.clear(); }

private:
    std::vector<std::filesystem::path> escritos_;
};

}  // namespace host
