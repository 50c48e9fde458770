#include "checkout/cardpassword.h"
#include "core/services.h"

namespace checkout {
bool cardPasswordAccepted(const QString& cardNo, const QString& memberPassword)
{
    if (memberPassword.isEmpty()) return true;
    // Without the prompt the password cannot be checked, so the stored
    // value stays untouched.
    const auto& prompt = services::entries().checkCardPassword;
    return prompt && prompt(cardNo);
}
}
