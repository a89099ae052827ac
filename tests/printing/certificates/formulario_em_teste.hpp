#pragma once
// The base of the layouts' database fixtures: the host's connection, the
// print job and the certificate form a test creates on it, both put away
// after the test, and statements on the test's own connection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/charprint/job.hpp"
#include "printing/certificates/host_form/certificado_inspecao.hpp"
#include "support/pg_test_env.hpp"
#include "tests/platform/data/hosted_database.hpp"

namespace certificados::teste {

class FormularioEmTeste : public datatest::HostedDatabaseTest {
protected:
    void TearDown() override {
        if (trabalho_.aberto()) trabalho_.Fechar();
        if (form_) form_->Free();
        HostedDatabaseTest::TearDown();
    }

    static void exec(const std::string& sql) { testsupport::database().exec(sql); }
    static std::vector<std::string> coluna(const std::string& sql) { return testsupport::database().column(sql); }

    charprint::Trabalho trabalho_;
    TF_CertificadoInspecao* form_ = nullptr;
};

}  // namespace certificados::teste
