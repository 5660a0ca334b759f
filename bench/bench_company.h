// The large company of the list benchmarks: the template company with N
// employees, each with the same 15 template entries on list 1 (one ZUS
// set of 8 items, one tax type).
#pragma once

#include "app/company_session.h"
#include "app/program_directory.h"
#include "common/interaction.h"

#include <QTemporaryDir>

#include <memory>

namespace zelbor::bench {

// Every question answered "Yes", nothing shown.
class Answers : public Interaction
{
public:
    void showMessage(MessageKind, const QString&) override { }
    Answer askQuestion(const QString&, QuestionButtons) override { return Answer::Yes; }
    void progressBegin(const QString&, const QStringList&) override { }
    void progressStepDone(int) override { }
    void progressPercent(int) override { }
    void progressEnd() override { }
};

struct BenchCompany {
    QTemporaryDir dir;
    std::unique_ptr<app::ProgramDirectory> directory;
    std::unique_ptr<app::CompanySession> session;
};

// DEMO in a temporary program directory, signed in as the administrator,
// with `employees` employees on list 1; on the PostgreSQL database
// `server` (an address with its own "?schemat=") when given.
std::unique_ptr<BenchCompany> makeBenchCompany(int employees, const QString& server = QString());

// QT_QPA_PLATFORM offscreen unless set.
void useOffscreenPlatform();

}  // namespace zelbor::bench
