#pragma once

#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

class QTableView;
class QTableWidget;

namespace zelbor::summaries::ui {

// The grid of the monthly summary views: the name column(s), then the
// summary columns with their two-level titles, amounts as ",0.00". The
// name columns stay in place when the grid scrolls sideways; the footer
// row under it sums every amount column.
class SummaryGrid : public QWidget
{
    Q_OBJECT

public:
    // `names`: the name columns' titles and fields.
    SummaryGrid(const QList<std::pair<QString, QString>>& names, bool withFooter, QWidget* parent = nullptr);

    void setRows(const QList<QVariantMap>& rows);
    void setFooter(const QVariantMap& sums);
    const QList<QVariantMap>& rows() const { return m_rows; }
    QVariantMap currentRowData() const;  // empty when no row is current
    void setCurrentRow(int row);

    QTableWidget* grid() const { return m_grid; }
    QTableWidget* footer() const { return m_footer; }
    QStringList fields() const;  // the field of each column

Q_SIGNALS:
    void activated(int row);  // double click or Enter

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeFrozen();

    QList<std::pair<QString, QString>> m_names;
    QList<QVariantMap> m_rows;
    QTableWidget* m_grid;
    QTableView* m_frozen;
    QTableWidget* m_footer = nullptr;
};

}  // namespace zelbor::summaries::ui
