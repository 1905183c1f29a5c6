// Guards against public headers of the window layer that do not compile on their own or together.
#include "Controls.h"
#include "DC.h"
#include "Dialog.h"
#include "Menu.h"
#include "MxCommCtrl.h"
#include "UiApp.h"
#include "UiResource.h"
#include "UiTest.h"
#include "Wnd.h"

#include <gtest/gtest.h>

TEST(Headers, RuntimeClassChain)
{
    EXPECT_TRUE(RUNTIME_CLASS(CObject)->IsDerivedFrom(RUNTIME_CLASS(CObject)));
    EXPECT_EQ(sizeof(LONG), 4u);
}
