#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <utility>

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::orders {

// "Tabela zleceń": the work orders (Zlecenia) by symbol. Every operation
// needs the rights of "Tabela zleceń".

// The orders by symbol, each with the names of its list ("ListaNazwa") and
// component ("SkladnikNazwa") beside its fields.
QList<QVariantMap> listOrders(const app::CompanySession& session);

// The order of a symbol (letter case ignored), empty when there is none.
// Needs the rights of the monthly register or of the catalogue.
QVariantMap orderBySymbol(const app::CompanySession& session, const QString& symbol);

// A new order of a symbol as typing the symbol fills it: A1 the symbol's
// first six characters, Nazwa "Zlecenie " + symbol.
QVariantMap newOrder(const QString& symbol);
void symbolTyped(QVariantMap& order);

// Typing Rodzaj: when it is the symbol of another order, that order's list,
// component, unit, rates, working-days rule, employee rate field,
// Deklaracja, SymbolG and Wzorzec are copied. False when there is none.
bool kindTyped(const app::CompanySession& session, QVariantMap& order);

// Stores an order (a new one without IDZlecenie); the symbol is required
// and unique, the employee rate field must be a column of the employee
// table, the list and the component must exist. Returns the key.
qint64 saveOrder(const app::CompanySession& session, const QVariantMap& order);

// Refused while a monthly register still holds rows of the order.
void deleteOrder(const app::CompanySession& session, qint64 id);

// The choices of the window: lists (IdLista, Nazwa), components
// (IDSkladnik, Nazwa) and the employee constants (Pole, Opis).
QList<std::pair<qint64, QString>> orderLists(const app::CompanySession& session);
QList<std::pair<qint64, QString>> orderComponents(const app::CompanySession& session);
QList<std::pair<QString, QString>> employeeRateFields(const app::CompanySession& session);

}  // namespace zelbor::orders
