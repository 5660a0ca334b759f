#include "personnel/ui/personnel_links.h"

#include "personnel/ui/employee_card_window.h"
#include "personnel/ui/working_time_window.h"
#include "personnel/ui/zus_codes_window.h"
#include "ui/window_links.h"

namespace zelbor::personnel::ui {

void registerWindowLinks()
{
    auto& links = zelbor::ui::windowLinks();
    links.employeeCard = [](const app::CompanySession& session, Interaction& ui, qint64 idPrac, QWidget* parent) {
        TfmKart card(session, ui, parent);
        card.goToEmployee(idPrac);
        card.exec();
    };
    links.workingTime
        = [](const app::CompanySession& session, Interaction& ui, int year, int month, qint64 idPrac, QWidget* parent) {
              TfmCP window(session, ui, year, month, parent);
              window.selectEmployee(idPrac);
              window.exec();
          };
    links.zusCode = [](const app::CompanySession& session, int group, const QString& current,
                        QWidget* parent) -> std::optional<QString> {
        TfmKodyZUS picker(session, group, current, parent);
        if (picker.exec() != QDialog::Accepted)
            return std::nullopt;
        return picker.chosen();
    };
}

}  // namespace zelbor::personnel::ui
