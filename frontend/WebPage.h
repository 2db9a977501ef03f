#pragma once
// The web build's link to its page (web/pre.js): the data folder kept in the browser's
// IndexedDB, and the moments the page wants to know about. Web build only.
#include <optional>
#include <string>

namespace ss::WebPage {

/// Starts copying the data folder into IndexedDB and returns at once; a sync asked for while
/// one runs follows it.
void SyncStore();
/// True from SyncStore() until every sync asked for has finished (or failed).
bool StoreSyncing();
/// The first frame has been presented (the page marks the moment for measurements).
void FirstFrame();
/// Opens a web address in a new tab; a store URI (market://details?id=ID) becomes the page's
/// store address (its data-store-page) followed by ID. False when it is not a web address or
/// the browser blocked the tab.
bool OpenUri(const std::string& uri);
/// Downloads the file at `path` (in the game's file system) under its own name, then removes
/// it: the browser's downloads are where a grown-up looks for it. False when it cannot be read.
bool Download(const std::string& path);
/// The game has quit: the page says so and saves the data folder a last time.
void Ended();
/// A score is stored: the first time, the page asks the browser to keep its storage for good
/// (navigator.storage.persist()), once for this copy of the game.
void ScoreStored();
/// Whether the browser keeps the storage for good; empty until it has said.
std::optional<bool> StorageKept();

}  // namespace ss::WebPage
