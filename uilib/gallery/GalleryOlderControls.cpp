// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// The gallery's row of the older push button in every preset and state, the
// blur material and the popup menu, shown open.
#include "uilib/gallery/GalleryWindow.h"

#include "uilib/blur/DesktopCaptureCache.h"
#include "uilib/blur/FXBlurMaterial.h"
#include "uilib/controls/FXDrawing.h"
#include "uilib/controls/FXIconSelect.h"
#include "uilib/controls/FXPopupItem.h"
#include "uilib/controls/FXPopupMenu.h"
#include "uilib/controls/FXTextBox.h"
#include "uilib/legacy/CButton.h"
#include "uilib/legacy/CImage.h"
#include "uilib/theme/FXThemeManager.h"

#include <QGridLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Adds two gallery sections in one grid row. The first shows the older CButton in each preset and
// pinned state, with a column of its drawing options beside it. The second holds two blur
// materials, a still picture of a popup menu and a button that opens a live copy of that menu.
// Caption and StateButton build the cells of the preset table, and FillMenu puts the same items
// into both menus. The still picture comes from an offscreen FXPopupMenu that RefreshMenuPreview
// opens, highlights, grabs into FMenuShot and hides, at build time and again after each theme
// change. UseSampleDesktop writes a generated wallpaper to a temporary folder and hands it, with a
// fixed monitor rectangle, to the desktop capture cache.
FXTextBox* Caption(const QString& text, QWidget* parent) {
    auto* label = new FXTextBox(parent);
    label->setText(text);
    return label;
}

CButton* StateButton(CButtonPreset kind, CButtonState state, bool enabled, QWidget* parent) {
    auto* button = new CButton(parent);
    button->setFixedSize(100, 44);
    // The custom kind keeps the button's own look, which gives the first table row; every other
    // kind turns the accent colour off and takes a preset of that kind with the colour 0xC07020.
    if (kind != CButtonPreset::cbprCustom) {
        button->setUseAccentColor(CAccentColor::None);
        CButtonPresets preset;
        preset.Kind = kind;
        preset.Color = 0xC07020;
        button->setPreset(preset);
    }
    // A disabled button reads Off whatever state it is given; otherwise the text names the pinned
    // state, with Leave for any state other than Enter and Down.
    button->setText(!enabled                          ? QObject::tr("Off")
                    : state == CButtonState::mbsEnter ? QObject::tr("Enter")
                    : state == CButtonState::mbsDown  ? QObject::tr("Down")
                                                      : QObject::tr("Leave"));
    button->setState(state);
    button->setEnabled(enabled);
    // A pinned state: the pointer and the focus do not move it.
    button->setAttribute(Qt::WA_TransparentForMouseEvents);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void FillMenu(FXPopupMenu& menu) {
    // The lambda returns the new item so callers can set its options after adding it to the given
    // list, whether that is the menu's or a submenu's.
    const auto add = [](FXPopupItems* items, const QString& text) {
        auto* item = new FXPopupItem(text);
        items->Add(item);
        return item;
    };
    const auto icon = [](FXPopupItem* item, char16_t codePoint) {
        item->Image()->setSelectSegoe(QString(QChar(codePoint)));
        item->Image()->setEnabled(true);
    };
    FXPopupItem* open = add(menu.Items(), QObject::tr("Open picture"));
    open->setIsDefault(true);
    icon(open, 0xEB9F);
    FXPopupItem* save = add(menu.Items(), QObject::tr("Save"));
    save->setShortcut(QStringLiteral("Ctrl+S"));
    icon(save, 0xE78C);
    FXPopupItem* remove = add(menu.Items(), QObject::tr("Delete"));
    remove->setEnabled(false);
    icon(remove, 0xE74D);
    add(menu.Items(), QStringLiteral("-"));
    FXPopupItem* wrap = add(menu.Items(), QObject::tr("Word wrap"));
    wrap->setAutoCheck(true);
    wrap->setChecked(true);
    // Small, Medium and Large are auto-checking radio items, and only Medium starts checked; the
    // match is made on the translated text, so both tr calls must give the same string.
    for (const QString& size : {QObject::tr("Small"), QObject::tr("Medium"), QObject::tr("Large")}) {
        FXPopupItem* radio = add(menu.Items(), size);
        radio->setRadioItem(true);
        radio->setAutoCheck(true);
        if (size == QObject::tr("Medium")) radio->setChecked(true);
    }
    add(menu.Items(), QStringLiteral("-"));
    // More gets its two items, Favourite and Properties, through its own Items list rather than
    // the menu's.
    FXPopupItem* more = add(menu.Items(), QObject::tr("More"));
    add(more->Items(), QObject::tr("Favourite"));
    add(more->Items(), QObject::tr("Properties"));
}

} // namespace

void GalleryWindow::BuildOlderButtonsBlurAndMenu() {
    // This is the first free grid row, so the pair of sections lands below whatever the
    // constructor has built before this call, and both sections share that row.
    const int row = FGrid->rowCount();
    // The window grows by 860 pixels in height to make room for the new row, and its width stays
    // the same.
    resize(width(), height() + 860);

    // The button section spans two grid columns from column 0, and the blur section takes column 2
    // of the same row.
    QWidget* buttons = AddSection(tr("Older button (CButton): presets and states"), row, 0, 2);
    auto* table = new QGridLayout;
    table->setColumnMinimumWidth(0, 150);
    table->setHorizontalSpacing(8);
    table->setVerticalSpacing(4);
    // Each preset becomes one table row with the caption in column 0, the Leave, Enter and Down
    // states in columns 1 to 3 and a disabled copy in column 4, fifteen rows in all.
    const std::pair<CButtonPreset, QString> presets[] = {
        {CButtonPreset::cbprCustom, tr("Accent (new button)")},
        {CButtonPreset::cbprFluent, tr("Fluent")},
        {CButtonPreset::cbprFluentFlat, tr("FluentFlat")},
        {CButtonPreset::cbprFluentRound, tr("FluentRound")},
        {CButtonPreset::cbprMetro, tr("Metro")},
        {CButtonPreset::cbprMetroLink, tr("MetroLink")},
        {CButtonPreset::cbprMetroSimple, tr("MetroSimple")},
        {CButtonPreset::cbprMetroFade, tr("MetroFade")},
        {CButtonPreset::cbprFluentGray, tr("FluentGray")},
        {CButtonPreset::cbprClassic, tr("Classic")},
        {CButtonPreset::cbprNewClassic, tr("NewClassic")},
        {CButtonPreset::cbprGlobalApplyColor, tr("GlobalApplyColor")},
        {CButtonPreset::cbprWin32, tr("Win32")},
        {CButtonPreset::cbprAeroLink, tr("AeroLink")},
        {CButtonPreset::cbprLink, tr("Link")},
    };
    int line = 0;
    for (const auto& [kind, name] : presets) {
        table->addWidget(Caption(name, buttons), line, 0, Qt::AlignVCenter);
        int state = 1;
        for (const CButtonState pinned :
             {CButtonState::mbsLeave, CButtonState::mbsEnter, CButtonState::mbsDown})
            table->addWidget(StateButton(kind, pinned, true, buttons), line, state++);
        // After the three pinned states the counter is 4, so the disabled button lands in the last
        // column.
        table->addWidget(StateButton(kind, CButtonState::mbsLeave, false, buttons), line, state);
        ++line;
    }
    // The drawing options beside the presets: glyphs, a second line, a gradient, a picture-less icon.
    auto* features = new QVBoxLayout;
    features->setSpacing(8);
    auto* glyph = new CButton(buttons);
    glyph->setFixedSize(130, 44);
    glyph->setText(tr("Next"));
    glyph->setButtonIcon(CButtonIcon::cicNext);
    glyph->setBImageLayout(CPosition::cpRight);
    features->addWidget(glyph);
    auto* symbol = new CButton(buttons);
    symbol->setFixedSize(130, 44);
    symbol->setText(tr("Favourite"));
    symbol->setButtonIcon(CButtonIcon::cicSegoeFluent);
    features->addWidget(symbol);
    auto* lines = new CButton(buttons);
    lines->setFixedSize(130, 56);
    lines->setSubTextEnabled(true);
    lines->setText(tr("Two lines"));
    lines->setSubText(tr("with a sub text"));
    features->addWidget(lines);
    auto* gradient = new CButton(buttons);
    gradient->setFixedSize(130, 44);
    gradient->setText(tr("Gradient"));
    gradient->setGradientOptions({0xFF00FF, 0x0000FF, 0x000080, true});
    features->addWidget(gradient);
    auto* iconOnly = new CButton(buttons);
    iconOnly->setFixedSize(56, 44);
    // An empty text leaves only the search icon, in a button 56 wide against the 130 of the
    // others.
    iconOnly->setText(QString());
    iconOnly->setButtonIcon(CButtonIcon::cicSearch);
    features->addWidget(iconOnly);
    features->addStretch();
    // The table and the option column sit side by side. The pair then goes into the section's
    // layout, which AddSection creates as a QVBoxLayout; the cast depends on that.
    auto* columns = new QHBoxLayout;
    columns->addLayout(table);
    columns->addSpacing(16);
    columns->addLayout(features);
    columns->addStretch();
    auto* layout = static_cast<QVBoxLayout*>(buttons->layout());
    layout->addLayout(columns);
    layout->addStretch();

    QWidget* glass = AddSection(tr("Blur material and popup menu"), row, 2);
    auto* glassLayout = static_cast<QVBoxLayout*>(glass->layout());
    auto* materials = new QGridLayout;
    materials->setHorizontalSpacing(10);
    int place = 0;
    // Two materials are placed side by side, one tinted and one not, each with its caption
    // underneath in row 1 of the same column.
    for (const auto& [tinted, name] :
         {std::pair{true, tr("Blurred wallpaper")}, std::pair{false, tr("Without tint")}}) {
        auto* material = new FXBlurMaterial(glass);
        material->setEnableTinting(tinted);
        material->setFixedSize(150, 110);
        // Nested in a panel, the material hears of the window's moves from the window itself.
        connect(this, &FXForm::OnMove, material, &FXBlurMaterial::FormMoveSync);
        materials->addWidget(material, 0, place);
        materials->addWidget(Caption(name, glass), 1, place);
        ++place;
    }
    glassLayout->addLayout(materials);

    // The preview menu has no parent and is owned through FMenuPreview. It is never shown on
    // screen, so it exists only to be photographed.
    FMenuPreview = std::make_unique<FXPopupMenu>();
    FillMenu(*FMenuPreview);
    FMenuPreview->setAnimationType(FXAnimateSelection::Instant);
    FMenuPreview->setAttribute(Qt::WA_DontShowOnScreen);
    FMenuShot = new CImage(glass);
    FMenuShot->setDrawMode(TDrawMode::Normal);
    // The picture's size is read once here, after FillMenu has added the items; later refreshes
    // change the picture but not this size.
    FMenuShot->setFixedSize(FMenuPreview->NormalWidth(), FMenuPreview->NormalHeight());
    glassLayout->addWidget(FMenuShot);

    // This second menu, with the same items and owned by the window, is the one the user can open.
    auto* live = new FXPopupMenu(this);
    FillMenu(*live);
    auto* opener = new CButton(glass);
    opener->setFixedSize(200, 40);
    opener->setText(tr("Open the menu"));
    // The menu is the connection's context object, so clicks stop reaching it once the menu is
    // destroyed.
    connect(opener, &CButton::OnClick, live, [live, opener] { live->PopupUnder(opener); });
    glassLayout->addWidget(opener);
    glassLayout->addStretch();

    // The refresh is queued for the next pass of the event loop rather than run inside the signal,
    // so the offscreen menu, a window of its own, can recolour before it is photographed.
    connect(this, &FXForm::OnThemeChange, this,
            [this] { QTimer::singleShot(0, this, &GalleryWindow::RefreshMenuPreview); });
    RefreshMenuPreview();
}

void GalleryWindow::RefreshMenuPreview() {
    // Opened where no other window is, photographed, closed again.
    FMenuPreview->PopupAtPoint(QPoint(40, 60));
    // The highlight is set after opening and before the grab, so the picture shows one row as
    // selected.
    FMenuPreview->setActiveAction(FMenuPreview->Items()->GetItem(1));
    FMenuShot->setPicture(FMenuPreview->grab());
    FMenuPreview->hide();
}

// Hands new sources to the shared DesktopCaptureCache instance, for the whole program.
void UseSampleDesktop() {
    // A desktop with a colourful picture, so the screenshots show what the blur does.
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sample-wallpaper.png"));
    // The picture matches the 1400 by 2000 monitor rectangle given to the cache below.
    QImage picture(1400, 2000, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 1400, 2000);
    sky.setColorAt(0, QColor(18, 60, 140));
    sky.setColorAt(0.5, QColor(170, 70, 150));
    sky.setColorAt(1, QColor(250, 170, 60));
    painter.fillRect(picture.rect(), sky);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 40; ++i) {
        // Hues step by 37 degrees and wrap at 360, centres wrap at the picture's edges, and both
        // radii stay between 40 and 129. For i = 10 the hue is 10, the centre is (710, 1370) and
        // the radii are 80 and 60.
        painter.setBrush(QColor::fromHsv((i * 37) % 360, 200, 240));
        painter.drawEllipse(QPoint((i * 211) % 1400, (i * 337) % 2000), 40 + (i * 13) % 90,
                            40 + (i * 29) % 90);
    }
    // The painter is ended before saving, so all drawing has reached the image.
    painter.end();
    picture.save(path);
    DesktopCaptureCache::Sources sources;
    // As large as the gallery window, which is taller than the offscreen screen.
    sources.Monitors = [] { return QList<QRect>{QRect(0, 0, 1400, 2000)}; };
    // The path is captured by value and names the file written above, which is placed with Zoom.
    sources.Wallpaper = [path] {
        return DesktopWallpaper::Setting{path, DesktopWallpaper::Placement::Zoom, {}};
    };
    sources.WallpaperFileSize = [] { return qint64(1); };
    DesktopCaptureCache::Instance().SetSources(std::move(sources));
}
