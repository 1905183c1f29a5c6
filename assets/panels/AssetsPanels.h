// The fixed-asset command panels: one navigator class with a row per panel
// (template, title, background, centred or not) and a row per command
// (image, position, right, checks in order, what it opens). Commands whose
// windows come with later parts open nothing yet.
#pragma once

class CWnd;

enum class EAssetsPanel { Base,
                          Params,
                          Cards,
                          Reports };

// Runs the panel modally; its dialog result.
int RunAssetsPanel(EAssetsPanel panel, CWnd* pParent);

// The panels' templates.
enum : unsigned {
    IDD_ASSETS_PANEL_BASE = 598,
    IDD_ASSETS_PANEL_PARAMS = 603,
    IDD_ASSETS_PANEL_CARDS = 133,
    IDD_ASSETS_PANEL_REPORTS = 604,
};

// Command ids of the panels.
enum : unsigned {
    ID_ASSETS_TYPES = 34476,
    ID_ASSETS_ORIGINS = 34477,
    ID_ASSETS_STATUSES = 34478,
    ID_ASSETS_DEPTS = 34479,
    ID_ASSETS_DEPTACCOUNTS = 34480,
    ID_ASSETS_BASE_CLOSE = 34481,
    ID_ASSETS_OPTIONS = 34473,
    ID_ASSETS_REINIT = 34474,
    ID_ASSETS_PARAMS_CLOSE = 34475,
    ID_ASSETS_ORIGINAL_CARD = 34481,
    ID_ASSETS_ADD = 34482,
    ID_ASSETS_REDUCE = 34483,
    ID_ASSETS_CARD_LIST = 34484,
    ID_ASSETS_CARDS_CLOSE = 34485,
    ID_ASSETS_CHANGE_FIRST = 34486,  // 34486 to 34493: the change sheets
    ID_ASSETS_LEDGER = 34499,
    ID_ASSETS_DETAIL = 34500,
    ID_ASSETS_STATISTICS = 34501,
    ID_ASSETS_DEPRLIST = 34502,
    ID_ASSETS_DEPRDETAIL = 34503,
    ID_ASSETS_DEPRALLOC = 34504,
    ID_ASSETS_REPORTS_CLOSE = 34505,
};

// Registers the panels' pictures (once).
void RegisterAssetsPanelPictures();
