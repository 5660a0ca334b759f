#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::ui {

// Windows one subsystem opens from another's without including its
// headers: payroll's windows open the employee card, the working-time
// register and the ZUS code window, which belong to personnel (itself
// built on payroll), and the employee's work orders. The owning subsystem fills these in when the program
// starts; an empty link leaves its button without effect.
// A window of one month positioned on one employee.
using MonthWindowLink = std::function<void(
    const app::CompanySession&, Interaction&, int year, int month, qint64 idPrac, QWidget* parent)>;

struct WindowLinks {
    // the card, positioned on one employee
    std::function<void(const app::CompanySession&, Interaction&, qint64 idPrac, QWidget* parent)> employeeCard;
    MonthWindowLink workingTime;  // "Rejestracja czasu pracy"
    MonthWindowLink workOrders;  // "Rejestracja czasu pracy na zlecenia"

    // the ZUS code window of one code group: the chosen code, nothing when cancelled
    std::function<std::optional<QString>(
        const app::CompanySession&, int group, const QString& current, QWidget* parent)>
        zusCode;

    // the query workbench showing a statement under a title (the PIT
    // window's data, a double click on its bottom panel)
    std::function<void(
        const app::CompanySession&, Interaction&, const QString& sql, const QString& title, QWidget* parent)>
        sqlWorkbench;

    // "Własne wzorce" of one list of a month ("X" of the monthly list)
    std::function<void(const app::CompanySession&, Interaction&, int year, int month, qint64 listId, bool orderBySymbol,
        QWidget* parent)>
        listRtfReports;

    // "Przygotuj druk dla pracownika": a document template filled for one employee
    std::function<void(const app::CompanySession&, Interaction&, qint64 idPrac, QWidget* parent)> documentForEmployee;
};

WindowLinks& windowLinks();

}  // namespace zelbor::ui
