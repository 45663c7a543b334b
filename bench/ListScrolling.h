#pragma once

#include "FrameTimes.h"
#include "platform/ui/CollectionView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

// A list on a phone screen scrolled from end to end as a brisk fling would, with the work of each
// frame recorded: moving the visible cells, filling the ones that come in, painting the viewport.
// Between frames the main loop takes what is queued for it (work finished on the pool), untimed,
// as it does between a display's frames.
namespace ListScrolling {

constexpr QSize screen{375, 667};
constexpr int scrollStep = 40; // points per frame

// Puts view on a screen of size with its data source and delegate, laid out and shown.
inline void show(platform::CollectionView &view, platform::CollectionViewDataSource *dataSource,
                 platform::CollectionViewDelegate *delegate, QSize size = screen)
{
    view.setDataSource(dataSource);
    view.setDelegate(delegate);
    view.resize(size);
    view.show();
    view.layoutIfNeeded();
}

class Recorder
{
public:
    explicit Recorder(platform::CollectionView &view)
        : m_view(view)
        , m_frame(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied)
    {
    }

    // One pass from the top to the end.
    void scrollEndToEnd()
    {
        m_view.scrollToTop();
        const int end = m_view.contentSize().height() - m_view.viewport()->height();
        QElapsedTimer timer;
        for (int y = 0; y <= end; y += scrollStep) {
            timer.start();
            m_view.setContentOffset({0, y});
            QPainter painter(&m_frame);
            m_view.viewport()->render(&painter);
            painter.end();
            m_frames.add(timer.nsecsElapsed() / 1e6);
            m_maxCellWidgets = std::max(m_maxCellWidgets, m_view.cellWidgetCount());
            m_maxVisible = std::max(m_maxVisible, int(m_view.visibleCells().size()));
            QCoreApplication::processEvents();
        }
        ++m_passes;
    }

    void report(benchmark::State &state) const
    {
        m_frames.report(state);
        state.counters["cell_widgets"] = m_maxCellWidgets;
        state.counters["visible_cells"] = m_maxVisible;
        state.counters["frames_per_pass"] = m_passes ? double(m_frames.size()) / m_passes : 0;
    }

private:
    platform::CollectionView &m_view;
    QImage m_frame;
    FrameTimes m_frames;
    int m_maxCellWidgets = 0;
    int m_maxVisible = 0;
    int m_passes = 0;
};

// Scrolls view from end to end once per benchmark iteration and reports the frames.
inline void measure(benchmark::State &state, platform::CollectionView &view)
{
    Recorder recorder(view);
    for (auto _ : state)
        recorder.scrollEndToEnd();
    recorder.report(state);
}

} // namespace ListScrolling
