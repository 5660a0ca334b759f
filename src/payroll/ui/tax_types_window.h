#pragma once

#include <QDialog>
#include <QVariantMap>

class QComboBox;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}
namespace zelbor::ui {
class RecordForm;
}

namespace zelbor::payroll::ui {

// TfmSklPod, "Podatki": the income-tax types, one at a time.
class TfmSklPod : public QDialog
{
    Q_OBJECT

public:
    TfmSklPod(const app::CompanySession& session, Interaction& ui, QWidget* parent = nullptr);

    zelbor::ui::RecordForm* form() const { return m_form; }
    int current() const { return m_current; }
    int count() const { return static_cast<int>(m_rows.size()); }
    void locate(const QString& symbol);
    void go(int index);
    void insertTaxType();
    bool post();
    void deleteTaxType();

protected:
    void done(int result) override;

private:
    void reload(qint64 keep);
    void showCurrent();
    bool isEdited() const;

    const app::CompanySession& m_session;
    Interaction& m_ui;
    zelbor::ui::RecordForm* m_form;
    QComboBox* m_byDescription;
    QList<QVariantMap> m_rows;
    int m_current = -1;
    bool m_new = false;
};

}  // namespace zelbor::payroll::ui
