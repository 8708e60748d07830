#pragma once
#include <string>
#include <vector>

#include "DatabaseBuilder.h"
#include "SampleRandom.h"
#include "TableWriter.h"

namespace installgen {

// The property side of an old main database: agents, properties of every classification (and
// some without one), their road and cost rows, pictures, map positions, histories and buildings.
class PropertySamples {
public:
    // One picture row of 画像マスタ whose file the data folders hold.
    struct Picture {
        int property = 0;
        char letter = 'k';      // type letter of the property kind
        int classification = 0;  // -1 for a property without one
        int kind = 0;           // 種類
        int order = 0;          // 表示順
        int published = 0;      // 公開
        int member = 0;         // 画像公開
    };

    PropertySamples(DatabaseBuilder& db, int size, SampleRandom& random);

    void Write();

    int PropertyCount() const { return propertyCount_; }
    int AgentCount() const { return agentCount_; }
    int BuildingCount() const { return buildingCount_; }
    int FirstProperty() const { return kFirstProperty; }
    // Properties per classification 0..3 and without one (index 4).
    const std::vector<int>& ClassCounts() const { return classCounts_; }
    const std::vector<Picture>& Pictures() const { return pictures_; }
    // Numbers and type letters of the properties that have a drawing file.
    const std::vector<std::pair<int, char>>& Drawings() const { return drawings_; }

    static constexpr int kFirstProperty = 1001;
    // Type letter of a property kind 0..4.
    static char Letter(int kind);

private:
    struct Station {
        int line;
        int station;
        std::string lineName;
        std::string name;
    };
    static std::vector<Station> ReadStations(jet::Database& db);

    void WriteAgents();
    void WriteProperties();
    void WriteProperty(TableWriter& properties, TableWriter& pictures, int number, int index);
    void WriteRoads(TableWriter& roads, int number, int index);
    void WriteCosts(TableWriter& costs, int number, int index);
    void WritePictures(TableWriter& pictures, int number, int kind, int classification, int index);
    void WriteHistories();
    void WriteBuildings();

    DatabaseBuilder& db_;
    int size_;
    SampleRandom& random_;
    int propertyCount_;
    int agentCount_;
    int buildingCount_;
    std::vector<Station> stations_;
    std::vector<int> classCounts_ = std::vector<int>(5, 0);
    std::vector<Picture> pictures_;
    std::vector<std::pair<int, char>> drawings_;
};

}  // namespace installgen
