#pragma once

#include "app/PickView.h"

#include <QTest>

#include <gtest/gtest.h>

// The pick view, clicked once at a point of the drawing.
inline qorvel::PickFunction clickAt(qorvel::DxfPoint2 point)
{
    return [point](const qorvel::DxfDrawing& d, const qorvel::EntityFilter& f) {
        qorvel::PickView view(d, f);
        view.resize(1200, 900);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        QTest::mouseClick(&view, Qt::LeftButton, {}, view.toScreen(point).toPoint());
        return view.picked();
    };
}
