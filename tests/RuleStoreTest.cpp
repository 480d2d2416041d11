#include "rules/RuleStore.h"
#include "rules/RulesFile.h"

#include "FakePlatform.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

const ProfileRule A{u"https://a.example"_qs, u"Profile 1"_qs};
const ProfileRule B{u"https://b.example"_qs, u"Profile 2"_qs};
const ProfileRule C{u"https://c.example"_qs, u"Profile 3"_qs};

QStringList backups(const FakePlatform& platform)
{
    return QDir(platform.files.orlimDirectory())
        .entryList({u"rules.json.unreadable-*"_qs}, QDir::Files, QDir::Name);
}

} // namespace

// New prefixes go first; known ones change in place; remove takes every copy.
TEST(RuleStore, OrderSemantics)
{
    FakePlatform platform;
    EXPECT_EQ(RuleStore::fileURL(), platform.root() + u"/config/orlim/rules.json");
    RuleStore::save({A, B});
    RuleStore::upsert(u"https://new.example"_qs, u"Default"_qs);
    EXPECT_EQ(RuleStore::load(), (ProfileRules{{u"https://new.example"_qs, u"Default"_qs}, A, B}));

    RuleStore::save({A, B, {B.prefix, u"Other"_qs}});
    RuleStore::upsert(B.prefix, u"Profile 9"_qs);
    EXPECT_EQ(RuleStore::load(),
              (ProfileRules{A, {B.prefix, u"Profile 9"_qs}, {B.prefix, u"Other"_qs}}));

    RuleStore::save({A, B, A, C});
    RuleStore::remove(A.prefix);
    EXPECT_EQ(RuleStore::load(), (ProfileRules{B, C}));

    RuleStore::upsert(u"https://cafe\u0301"_qs, u"X"_qs);
    RuleStore::upsert(u"https://caf\u00e9"_qs, u"Y"_qs);
    EXPECT_EQ(RuleStore::load().size(), 3) << "composed and decomposed prefixes are one rule";
    EXPECT_EQ(RuleStore::load().first().profileDirectory, u"Y"_qs);
}

// The first fitting rule in list order wins; the test is on raw text.
TEST(RuleStore, Matching)
{
    FakePlatform platform;
    EXPECT_FALSE(RuleStore::match(u"https://a.example/x"_qs)) << "no file";
    RuleStore::save({{u"https://"_qs, u"First"_qs}, {u"https://a.example/x"_qs, u"Longer"_qs}});
    EXPECT_EQ(RuleStore::match(u"https://a.example/x/y"_qs)->profileDirectory, u"First"_qs);

    RuleStore::save(
        {{u"https://A.example"_qs, u"Upper"_qs}, {u"https://a.example"_qs, u"Lower"_qs}});
    EXPECT_EQ(RuleStore::match(u"https://a.example.evil/"_qs)->profileDirectory, u"Lower"_qs);
    EXPECT_FALSE(RuleStore::match(u"http://a.example"_qs));

    RuleStore::save({{u"https://cafe\u0301.example"_qs, u"Cafe"_qs}});
    EXPECT_TRUE(RuleStore::match(u"https://caf\u00e9.example/menu"_qs));

    RuleStore::save({{QString(), u"Everything"_qs}});
    EXPECT_EQ(RuleStore::match(u"not a url"_qs)->profileDirectory, u"Everything"_qs);

    writeFile(RuleStore::fileURL(), "[{\"prefix\": \"https://\"");
    EXPECT_FALSE(RuleStore::match(u"https://a.example"_qs)) << "a corrupt file matches nothing";
    EXPECT_TRUE(RuleStore::load().isEmpty());
}

TEST(RuleStore, SitePrefix)
{
    struct Case
    {
        QString url;
        std::optional<QString> expected;
    } cases[] = {
        {u"https://user:secret@example.com:8443/a?q=1#f"_qs, u"https://example.com"_qs},
        {u"HTTPS://Mail.Example.COM/inbox"_qs, u"HTTPS://Mail.Example.COM"_qs},
        {u"http://[::1]:8080/"_qs, u"http://[::1]"_qs},
        {u"//example.com/path"_qs, std::nullopt},
        {u"mailto:someone@example.com"_qs, std::nullopt},
        {u"file:///etc/hosts"_qs, std::nullopt},
        {u"https://exa mple.com/"_qs, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RuleStore::sitePrefix(c.url), c.expected) << c.url.toStdString();
}

// A file that cannot be decoded is kept aside, under a new name each time,
// before any change replaces it.
TEST(RuleStore, UndecodableFileIsKeptBeforeWriting)
{
    FakePlatform platform;
    const QByteArray broken = "[ { \"prefix\": \"https://hand.edited\", oops } ]";
    writeFile(RuleStore::fileURL(), broken);
    EXPECT_TRUE(RuleStore::load().isEmpty());
    EXPECT_TRUE(backups(platform).isEmpty()) << "reading alone copies nothing";

    RuleStore::upsert(A.prefix, A.profileDirectory);
    ASSERT_EQ(backups(platform).size(), 1);
    EXPECT_EQ(readFile(platform.files.orlimDirectory() + u'/' + backups(platform).first()), broken);
    EXPECT_EQ(RuleStore::load(), ProfileRules{A});

    writeFile(RuleStore::fileURL(), "second");
    RuleStore::remove(A.prefix);
    writeFile(RuleStore::fileURL(), "third");
    RuleStore::save({B});
    const QStringList kept = backups(platform);
    ASSERT_EQ(kept.size(), 3) << "no copy overwrites an earlier one";
    QStringList contents;
    for (const QString& name : kept)
        contents.append(QString::fromUtf8(readFile(platform.files.orlimDirectory() + u'/' + name)));
    contents.sort();
    EXPECT_EQ(contents, (QStringList{QString::fromUtf8(broken), u"second"_qs, u"third"_qs}));
    EXPECT_EQ(RuleStore::load(), ProfileRules{B});
}

// A write that fails part-way leaves the previous file whole.
TEST(RuleStore, FailedWriteKeepsThePreviousFile)
{
    FakePlatform platform;
    RuleStore::save({A, B});
    const QByteArray before = readFile(RuleStore::fileURL());

    // A file-size limit makes every write past 16 bytes fail, even for root.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    tiny.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    RuleStore::upsert(u"https://a-much-longer-prefix.example"_qs, u"Profile 1"_qs);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(readFile(RuleStore::fileURL()), before);
    EXPECT_EQ(QDir(platform.files.orlimDirectory()).entryList(QDir::Files),
              QStringList{u"rules.json"_qs})
        << "no temporary file is left behind";
}
