// zelbor-check: checks a company database. Exit codes: 0 sound, 1 damaged
// or missing, 254 (read as -2) in use by another user.

#include "db/integrity_check.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        out << "Użycie: zelbor-check PLIK_BAZY_FIRMY\n";
        return 1;
    }
    const auto report = zelbor::db::checkDatabase(args.at(1));
    switch (report.state) {
    case zelbor::db::IntegrityState::Sound: out << "Baza danych jest poprawna.\n"; return 0;
    case zelbor::db::IntegrityState::InUse: out << "Baza danych jest używana przez innego użytkownika.\n"; return 254;
    case zelbor::db::IntegrityState::Damaged:
    case zelbor::db::IntegrityState::Missing:
        out << "Baza danych zawiera błędy:\n" << report.problems.join(QLatin1Char('\n')) << '\n';
        return 1;
    }
    return 1;
}
