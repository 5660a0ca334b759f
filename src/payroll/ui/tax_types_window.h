/*
 * Declares the tax-types dialog, with its helper classes only forward-declared. The RecordBrowser
 * is held by unique_ptr, so the destructor is declared here and defined where that type is
 * complete.
 */
#pragma once

#include <QDialog>
#include <QVariantMap>

#include <memory>

class QComboBox;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}
namespace zelbor::ui {
class RecordBrowser;
class RecordForm;
}  // namespace zelbor::ui

namespace zelbor::payroll::ui {

// TfmSklPod, "Podatki": the income-tax types, one at a time.
class TfmSklPod : public QDialog
{
    Q_OBJECT

public:
    TfmSklPod(const app::CompanySession& session, Interaction& ui, QWidget* parent = nullptr);
    ~TfmSklPod() override;

    // Gives access to the bound form, whose fields the constructor creates.
    zelbor::ui::RecordForm* form() const { return m_form; }
    int current() const;
    int count() const;
    void locate(const QString& symbol);
    void go(int index);
    void insertTaxType();
    bool post();
    void deleteTaxType();

protected:
    void done(int result) override;

private:
    void fillChooser();

    const app::CompanySession& m_session;
    zelbor::ui::RecordForm* m_form;
    QComboBox* m_byDescription;
    std::unique_ptr<zelbor::ui::RecordBrowser> m_browser;
};

}  // namespace zelbor::payroll::ui
