// Passwords are overwritten where the program held them, once sent.
#include <gtest/gtest.h>

#include <string>

#include "common/secret_text.h"
#include "pg/parameters.h"

namespace worvanta {
namespace {

TEST(SecretText, WipingOverwritesEveryByteOfTheTextsOwnMemory) {
    for (const std::size_t length : {std::size_t{7}, std::size_t{64}}) {  // inside the object and on the heap
        std::string password(length, 'p');
        const char* bytes = password.data();
        wipeText(password);
        EXPECT_TRUE(password.empty());
        // clear() keeps the memory, so it can still be read here.
        for (std::size_t i = 0; i < length; ++i) EXPECT_EQ(bytes[i], '\0') << i;
    }
}

TEST(SecretText, AWipedParameterIsNullAndTheOthersStay) {
    pg::Parameters params({"pEmitent", "pP"});
    params.set("pEmitent", "admin");
    params.set("pp", std::string(40, 's'));
    params.wipe("PP");
    EXPECT_FALSE(params.values()[1].has_value());
    ASSERT_TRUE(params.values()[0].has_value());
    EXPECT_EQ(*params.values()[0], "admin");
}

}  // namespace
}  // namespace worvanta
