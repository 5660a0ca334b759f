/*
 * Two modal pick lists built on ChoiceDialog, a read-only grid that selects one whole row, where
 * Enter or a double click accepts. chooseDocumentField shows each field's description and returns
 * its pole. chooseEmployee shows surname and first name, adds a search box that moves the current
 * row, and returns idPrac. Both preselect the first row when the list is not empty. Both return
 * nullopt when the dialog is cancelled or no row is current. The grid row number is used directly
 * as the list index, so rows must stay in list order.
 */
#include "documents/ui/field_choice.h"

#include "personnel/card_fields.h"
#include "ui/grid_widgets.h"

#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::documents::ui {

namespace {

// A dialog around a one-choice grid: Enter and a double click choose.
class ChoiceDialog : public QDialog
{
public:
    // The grid comes from readOnlyGrid with the dialog as its parent, so it must exist before the
    // constructor body configures it.
    ChoiceDialog(const QString& title, QWidget* parent) : QDialog(parent), grid(zelbor::ui::readOnlyGrid(this))
    {
        setWindowTitle(title);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->verticalHeader()->hide();
        grid->horizontalHeader()->setStretchLastSection(true);
        connect(grid, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
        // The filter on the grid lets Enter be caught before the grid handles the key itself.
        grid->installEventFilter(this);
        resize(420, 480);
    }

    QTableWidget* grid;

protected:
    // Enter or Return accepts only when a row is current; returning true consumes the key. Any
    // other key or watched object goes to the base filter.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == grid && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && grid->currentRow() >= 0) {
                accept();
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    }
};

}  // namespace

std::optional<QString> chooseDocumentField(const QList<DocumentField>& fields, QWidget* parent)
{
    ChoiceDialog dialog(QStringLiteral("Pole"), parent);
    dialog.setObjectName(QStringLiteral("WstawPole"));
    dialog.setWindowFlag(Qt::FramelessWindowHint);
    dialog.grid->setColumnCount(1);
    dialog.grid->setHorizontalHeaderLabels({QStringLiteral("Pole")});
    // One row per field, in list order, so row r maps back to fields.at(r).
    dialog.grid->setRowCount(static_cast<int>(fields.size()));
    for (int r = 0; r < fields.size(); ++r)
        dialog.grid->setItem(r, 0, new QTableWidgetItem(fields.at(r).opis));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(dialog.grid);
    // Preselecting lets Enter choose at once; an empty list leaves currentRow at -1.
    if (!fields.isEmpty())
        dialog.grid->setCurrentCell(0, 0);
    // The currentRow check covers an empty list accepted by a double click on empty space.
    if (dialog.exec() != QDialog::Accepted || dialog.grid->currentRow() < 0)
        return std::nullopt;
    return fields.at(dialog.grid->currentRow()).pole;
}

std::optional<qint64> chooseEmployee(const app::CompanySession& session, QWidget* parent)
{
    const QList<personnel::EmployeeChoice> employees = personnel::employeeChoices(session);
    ChoiceDialog dialog(QStringLiteral("Lista pracowników firmy"), parent);
    dialog.setObjectName(QStringLiteral("ListaPracownikow"));
    dialog.grid->setColumnCount(2);
    dialog.grid->setHorizontalHeaderLabels({QStringLiteral("Nazwisko"), QStringLiteral("Imię")});
    dialog.grid->setRowCount(static_cast<int>(employees.size()));
    for (int r = 0; r < employees.size(); ++r) {
        dialog.grid->setItem(r, 0, new QTableWidgetItem(employees.at(r).nazwisko));
        dialog.grid->setItem(r, 1, new QTableWidgetItem(employees.at(r).imie));
    }
    auto* search = new QLineEdit(&dialog);
    search->setPlaceholderText(QStringLiteral("nazwisko i imię"));
    // The lambda holds employees and dialog by reference; it only runs while exec() below is
    // running in this function.
    QObject::connect(search, &QLineEdit::textChanged, &dialog, [&](const QString& text) {
        for (int r = 0; r < employees.size(); ++r) {
            // Each row is matched as surname, a space, then first name, against the trimmed search
            // text with case ignored. The first row with that prefix becomes current. Typing the
            // full surname and a space followed by the start of the first name narrows to that
            // person. Empty text matches row 0.
            const QString name = employees.at(r).nazwisko + QLatin1Char(' ') + employees.at(r).imie;
            if (name.startsWith(text.trimmed(), Qt::CaseInsensitive)) {
                dialog.grid->setCurrentCell(r, 0);
                return;
            }
        }
    });
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Szukaj:"), &dialog));
    layout->addWidget(search);
    layout->addWidget(dialog.grid);
    if (!employees.isEmpty())
        dialog.grid->setCurrentCell(0, 0);
    // Same index mapping as the field list: the current row indexes employees directly.
    if (dialog.exec() != QDialog::Accepted || dialog.grid->currentRow() < 0)
        return std::nullopt;
    return employees.at(dialog.grid->currentRow()).idPrac;
}

}  // namespace zelbor::documents::ui
