/*
 * Gives each test a fresh temporary directory holding a read-write company database with the
 * program database attached. count runs a scalar query and reads its result as an int.
 */
#pragma once

#include "db/store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelbor::test {

// An empty company database with an empty program database attached.
class EmptyStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        store = db::Store::openCompany(dir.filePath(QStringLiteral("company.sqlite")),
            dir.filePath(QStringLiteral("program.sqlite")), db::Access::ReadWrite);
    }

    int count(const QString& sql, const QVariantList& params = {}) const { return store->scalar(sql, params).toInt(); }

    QTemporaryDir dir;
    std::unique_ptr<db::Store> store;
};

}  // namespace zelbor::test
