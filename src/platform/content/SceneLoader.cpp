/*
 * Builds a scene's objects from JSON, read from a file or given as text; both ways end in
 * loadDocument(). One ObjectBuilder makes the roots in file order, and finish() then fills in the
 * fields, all inside one scene batch. If making or finishing them fails, what was made is
 * discarded.
 */
#include "platform/content/SceneLoader.h"

#include "platform/Scene.h"
#include "platform/content/ContentLibrary.h"
#include "platform/JsonText.h"
#include "platform/content/ObjectBuilder.h"

namespace deeplight {

namespace {
bool checkTopLevel(const nlohmann::json& doc, const std::string& shownFile, std::string& error) {
    // The order of the tests matters: operator[] on a const document needs a key that exists.
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        error = shownFile + ": a scene file is written { \"objects\": [ ... ] }";
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "objects" && it.key() != "comment") {
            error = shownFile + ": unknown key '" + it.key() + "' (a scene file has \"objects\" and \"comment\")";
            return false;
        }
    }
    return true;
}
}  // namespace

bool SceneLoader::loadFile(Scene& scene, const std::filesystem::path& file, std::string& error) {
    const std::string shownFile = content_.paths().display(file);
    const auto doc = content_.files().readJson(file, shownFile, error);
    return doc && loadDocument(scene, *doc, shownFile, error);
}

bool SceneLoader::loadText(Scene& scene, std::string_view text, const std::string& shownFile, std::string& error) {
    nlohmann::json doc;
    return parseJsonText(text, shownFile, doc, error) && loadDocument(scene, doc, shownFile, error);
}

bool SceneLoader::loadDocument(Scene& scene, const nlohmann::json& doc, const std::string& shownFile,
                               std::string& error) {
    if (!checkTopLevel(doc, shownFile, error)) return false;
    // Local to this call, so the builder is gone before `doc`, whose values it may hold by pointer
    // until finish().
    ObjectBuilder builder(scene, content_.registry(), content_.templates(), content_.layerLookup());
    ObjectBuilder::FileContext& file = builder.addFile(shownFile);
    scene.beginBatch();
    bool ok = true;
    for (const nlohmann::json& desc : doc.at("objects")) {
        SceneObject* root = builder.buildObject(desc, nullptr, file, "", error);
        if (!root) {
            ok = false;
            break;
        }
        // buildObject() leaves this to its caller; without it finish() could not resolve paths
        // into this tree.
        file.paths.addTree(*root);
    }
    ok = ok && builder.finish(error);
    // Runs while the batch is still open; endBatch() follows on success and failure alike.
    if (!ok) builder.discard();
    scene.endBatch();
    return ok;
}

}  // namespace deeplight
