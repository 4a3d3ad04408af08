#pragma once
// The base of the interface layer's tests on an overlay canvas in screen pixels: every
// process-wide state of the interface layer and below reset before and after each test,
// every log level on, and the logs the test itself made.

#include "core/KTDebug.h"
#include "engine/ui/tests/UIFixture.h"
#include "ui/tests/UiLayerReset.h"

namespace game::test {

class UiLayerTest : public engine::ui::test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        ResetUiLayerState();
        KTDebug::EnableDebugLog(true);
        logs_.clear();
        errors_.clear();
    }
    void TearDown() override {
        ResetUiLayerState();
        UITest::TearDown();
    }
};

}  // namespace game::test
