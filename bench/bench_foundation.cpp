// Foundation benchmarks: step rounding and amount in words (hot in every
// computation and printout), creating a month's tables, building the
// program directory and creating a company from the template.

#include "app/company_creator.h"
#include "app/program_directory.h"
#include "common/amount_in_words.h"
#include "common/interaction.h"
#include "common/step_rounding.h"
#include "db/store.h"
#include "db/table_creator.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Shows nothing and answers No to every question, so any question asked while a company is created
// is declined.
class SilentInteraction : public zelbor::Interaction
{
public:
    void showMessage(zelbor::MessageKind, const QString&) override { }
    zelbor::Answer askQuestion(const QString&, zelbor::QuestionButtons) override { return zelbor::Answer::No; }
    void progressBegin(const QString&, const QStringList&) override { }
    void progressStepDone(int) override { }
    void progressPercent(int) override { }
    void progressEnd() override { }
};

void StepRounding(benchmark::State& state)
{
    double v = 0.0;
    for (auto _ : state) {
        // The value grows by 0.0137 per iteration, so each call rounds a different amount to the
        // 0.01 step; DoNotOptimize keeps the result from being discarded.
        v += 0.0137;
        benchmark::DoNotOptimize(zelbor::R(0.01, v));
    }
}
BENCHMARK(StepRounding);

void AmountInWords(benchmark::State& state)
{
    double v = 0.0;
    for (auto _ : state) {
        // Each iteration spells a larger amount, growing by 1234.57 every time.
        v += 1234.57;
        benchmark::DoNotOptimize(zelbor::KwotaSlownie(v));
    }
}
BENCHMARK(AmountInWords);

void CreateMonthTables(benchmark::State& state)
{
    for (auto _ : state) {
        // Every iteration opens a fresh pair of stores in a new temporary directory, so the time
        // includes opening them as well as creating the month's tables.
        QTemporaryDir dir;
        auto store = zelbor::db::Store::openCompany(dir.filePath(QStringLiteral("c.sqlite")),
            dir.filePath(QStringLiteral("p.sqlite")), zelbor::db::Access::ReadWrite);
        zelbor::db::TworzTabeleMC(*store, 2002, 1);
    }
}
BENCHMARK(CreateMonthTables)->Unit(benchmark::kMillisecond);

void InitProgramDirectory(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        zelbor::app::ProgramDirectory(dir.path()).init();
    }
}
BENCHMARK(InitProgramDirectory)->Unit(benchmark::kMillisecond);

void CreateCompany(benchmark::State& state)
{
    // The program directory is initialised once outside the loop, so only company creation is
    // timed.
    QTemporaryDir dir;
    const zelbor::app::ProgramDirectory directory(dir.path());
    directory.init();
    SilentInteraction ui;
    int n = 0;
    for (auto _ : state) {
        // Codes F1, F2, … give every iteration a new company in the same directory rather than a
        // repeated code.
        zelbor::app::ZalozFirme(
            directory, ui, {QStringLiteral("F%1").arg(++n), QStringLiteral("Firma"), QDate(2002, 1, 15)});
    }
}
BENCHMARK(CreateCompany)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
