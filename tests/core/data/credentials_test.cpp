// The one credential check of the sign-in and the shift change.
#include "core/data/operators.h"
#include "platform/crypto/crypto.h"
#include "support/data/dataenv.h"

namespace {
class CredentialTest : public testenv::DataTest {};
}

TEST_F(CredentialTest, OutcomesAndThePlainPasswordReplacedOnlyAfterAMatch)
{
    // One password is stored as plain text and one is null. No row is added for 超级用户, though the
    // cases below expect it to be found.
    exec("insert into [操作人员]([操作人员],[操作密码],[签单额度]) values('老王','plain pw',0),('小李',null,0)");
    using C = operators::Credential;
    // An unknown name and a wrong password are separate outcomes, and the password is compared
    // with regard to case.
    const struct {
        const char* name;
        const char* typed;
        C::Outcome outcome;
    } cases[] = {
        {"无名", "x", C::UnknownOperator},
        {"老王", "plain", C::WrongPassword},
        {"老王", "plain pw", C::Matched},
        {"小李", "", C::WrongPassword},     // no password stored: nothing matches
        {"超级用户", "Admin", C::WrongPassword},
        {"超级用户", "admin", C::Matched},
    };
    for (const auto& c : cases)
        EXPECT_EQ(operators::checkCredential(c.name, c.typed).outcome, c.outcome) << c.name << " " << c.typed;

    // The check comes first because its result carries the stored value that replacePlainPassword
    // takes.
    const C wang = operators::checkCredential("老王", "plain pw");
    operators::replacePlainPassword("老王", "plain pw", wang.stored);
    const QVariant now = scalar("select [操作密码] from [操作人员] where [操作人员]='老王'");
    EXPECT_TRUE(crypto::isHashed(now.toString()));
    EXPECT_EQ(operators::checkCredential("老王", "plain pw").outcome, C::Matched);
    // A hash already stored is left as it is.
    operators::replacePlainPassword("老王", "plain pw", now);
    // Compared as a whole value: hashing the hash again would change the column.
    EXPECT_EQ(scalar("select [操作密码] from [操作人员] where [操作人员]='老王'"), now);
}
