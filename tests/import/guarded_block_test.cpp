/*
 * Checks runGuardedBlock, which runs a block of steps and turns anything it throws into an
 * AppError with user-facing text. The first argument is a callback that the failure paths use to
 * show the panel again. Each case throws a different kind of value and gives the exact message
 * expected and whether the panel must end up visible.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <functional>
#include <new>
#include <stdexcept>

#include "common/app_error.h"
#include "common/operation_cancelled.h"
#include "import/guarded_block.h"
#include "pg/db_error.h"

namespace worvanta::import {
namespace {

// steps is the block under test; name becomes the gtest case name. panelShown defaults to true,
// since every failure except the user's cancel shows the panel.
struct GuardedCase {
    const char* name;
    std::function<void()> steps;
    const char* message;  // nullptr: the steps succeed
    bool panelShown = true;
};

class GuardedBlock : public ::testing::TestWithParam<GuardedCase> {};

// The panel starts hidden, so its final visibility shows whether runGuardedBlock called the show
// callback.
TEST_P(GuardedBlock, EveryErrorComesBackWrappedInTheUsersWordsWithThePanelShown) {
    QWidget panel;
    panel.hide();
    const GuardedCase& c = GetParam();
    // On success the callback must not run, and the panel stays hidden.
    if (c.message == nullptr) {
        EXPECT_NO_THROW(runGuardedBlock([&] { panel.show(); }, c.steps));
        EXPECT_TRUE(panel.isHidden());
        return;
    }
    try {
        runGuardedBlock([&] { panel.show(); }, c.steps);
        ADD_FAILURE() << "nothing was raised";
    } catch (const AppError& error) {
        EXPECT_EQ(error.message(), c.message);
    }
    // Checked after the catch so it also runs when nothing was thrown.
    EXPECT_EQ(!panel.isHidden(), c.panelShown);
}

// Expected texts show the rules. A leading space in an AppError survives after "Err - ", giving
// two spaces. A server message is passed through with "<" and "&lt;" untouched. bad_alloc gets a
// fixed message, other std::exceptions get a fixed prefix plus what(), and a thrown int gets fixed
// text. A cancel keeps its own text, has no prefix and leaves the panel hidden.
INSTANTIATE_TEST_SUITE_P(
    Errors, GuardedBlock,
    ::testing::Values(GuardedCase{"Success", [] {}, nullptr},
                      GuardedCase{"HeaderMessageKeepsItsLeadingSpace",
                                  [] { throw AppError(" Coloana A din fisier trebuie sa se numeasca \"ID\""); },
                                  "Err -  Coloana A din fisier trebuie sa se numeasca \"ID\""},
                      GuardedCase{"ServerMessage", [] { throw pg::DbError("valoare <x> &lt; invalida"); },
                                  "Err - valoare <x> &lt; invalida"},
                      GuardedCase{
                          "OutOfMemory", [] { throw std::bad_alloc(); },
                          "Err - Memoria disponibila nu ajunge pentru aceasta operatie; inchideti alte programe sau "
                          "folositi un fisier mai mic"},
                      GuardedCase{"StandardException", [] { throw std::length_error("basic_string::_M_create"); },
                                  "Err - Eroare neasteptata: basic_string::_M_create"},
                      GuardedCase{"NotAnException", [] { throw 7; }, "Err - Eroare necunoscuta"},
                      GuardedCase{"UsersCancelIsNotWrapped", [] { throw OperationCancelled("Importul a fost anulat"); },
                                  "Importul a fost anulat", false}),
    [](const ::testing::TestParamInfo<GuardedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace worvanta::import
