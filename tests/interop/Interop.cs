// The .NET side of the save exchange tests, run by Mono.
//
//   mono Interop.exe run DIR     for every case: writes mono_NAME.furrowkin and
//                                mono_NAME.json; for every ours_NAME.furrowkin in
//                                DIR: reads it and writes ours_NAME.mono.json (or
//                                ours_NAME.mono.err with the exception)
//   mono Interop.exe bench FILE ROUNDS   times the formatter reading and writing FILE
//
// The JSON is the game's own dump format (floats as bits), so the two sides'
// files can be compared byte for byte.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Runtime.CompilerServices;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;
using Furrowkin;

class RefEq : IEqualityComparer<object> {
  public new bool Equals(object a, object b) { return ReferenceEquals(a, b); }
  public int GetHashCode(object o) { return RuntimeHelpers.GetHashCode(o); }
}

class Dumper {
  StringBuilder sb = new StringBuilder();
  Dictionary<object, int> seen = new Dictionary<object, int>(new RefEq());
  Dictionary<object, int> ids = new Dictionary<object, int>(new RefEq());

  public static string Dump(object root) {
    var d = new Dumper();
    d.Count(root, true);
    d.Class(root, 0, true);
    d.sb.Append('\n');
    return d.sb.ToString();
  }

  static bool IsRecord(Type t) { return t.Namespace == "Furrowkin" && !t.IsEnum; }

  void Count(object o, bool root) {
    if (o == null) return;
    Type t = o.GetType();
    if (IsRecord(t) && !t.IsValueType && !root) {
      int n;
      seen.TryGetValue(o, out n);
      seen[o] = n + 1;
      if (n > 0) return;
    }
    if (IsRecord(t)) {
      foreach (var f in t.GetFields()) Count(f.GetValue(o), false);
    } else if (o is IDictionary) {
      foreach (DictionaryEntry e in (IDictionary)o) Count(e.Value, false);
    }
  }

  void Indent(int depth) { sb.Append(' ', depth * 2); }

  void Str(string s) {
    sb.Append('"');
    if (s != null) {
      foreach (char c in s) {
        switch (c) {
          case '"': sb.Append("\\\""); break;
          case '\\': sb.Append("\\\\"); break;
          case '\b': sb.Append("\\b"); break;
          case '\f': sb.Append("\\f"); break;
          case '\n': sb.Append("\\n"); break;
          case '\r': sb.Append("\\r"); break;
          case '\t': sb.Append("\\t"); break;
          default:
            if (c < 0x20) sb.Append("\\u").Append(((int)c).ToString("x4"));
            else sb.Append(c);
            break;
        }
      }
    }
    sb.Append('"');
  }

  void Value(object v, int depth) {
    if (v == null) { sb.Append("null"); return; }
    Type t = v.GetType();
    if (t.IsEnum) { sb.Append(Convert.ToInt32(v).ToString(CultureInfo.InvariantCulture)); return; }
    if (v is int) { sb.Append(((int)v).ToString(CultureInfo.InvariantCulture)); return; }
    if (v is float) {
      uint bits = BitConverter.ToUInt32(BitConverter.GetBytes((float)v), 0);
      sb.Append("\"0x").Append(bits.ToString("x8")).Append('"');
      return;
    }
    if (v is bool) { sb.Append((bool)v ? "true" : "false"); return; }
    if (v is string) { Str((string)v); return; }
    if (v is DateTime) {
      var d = (DateTime)v;
      Str(d.ToString("yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff", CultureInfo.InvariantCulture) + " " + d.Kind);
      return;
    }
    if (v is IDictionary) { Map(v, depth); return; }
    Class(v, depth, !t.IsValueType);
  }

  void Class(object o, int depth, bool shareable) {
    bool first = true;
    sb.Append('{');
    if (shareable) {
      int n;
      if (seen.TryGetValue(o, out n) && n > 1) {
        int id;
        if (ids.TryGetValue(o, out id)) { sb.Append("\"$ref\": ").Append(id).Append('}'); return; }
        id = ids.Count + 1;
        ids[o] = id;
        sb.Append('\n');
        Indent(depth + 1);
        sb.Append("\"$id\": ").Append(id);
        first = false;
      }
    }
    foreach (var f in o.GetType().GetFields()) {
      sb.Append(first ? "\n" : ",\n");
      first = false;
      Indent(depth + 1);
      Str(f.Name);
      sb.Append(": ");
      Value(f.GetValue(o), depth + 1);
    }
    if (!first) { sb.Append('\n'); Indent(depth); }
    sb.Append('}');
  }

  void Map(object map, int depth) {
    var info = new SerializationInfo(map.GetType(), new FormatterConverter());
    ((ISerializable)map).GetObjectData(info, new StreamingContext());
    sb.Append("{\n");
    Indent(depth + 1);
    sb.Append("\"Version\": ").Append(info.GetInt32("Version")).Append(",\n");
    Indent(depth + 1);
    sb.Append("\"HashSize\": ").Append(info.GetInt32("HashSize")).Append(",\n");
    Indent(depth + 1);
    sb.Append("\"pairs\": [");
    bool first = true;
    foreach (DictionaryEntry e in (IDictionary)map) {
      sb.Append(first ? "\n" : ",\n");
      first = false;
      Indent(depth + 2);
      sb.Append("{\"key\": ");
      Value(e.Key, depth + 2);
      sb.Append(", \"value\": ");
      Value(e.Value, depth + 2);
      sb.Append('}');
    }
    if (!first) { sb.Append('\n'); Indent(depth + 1); }
    sb.Append("]\n");
    Indent(depth);
    sb.Append('}');
  }
}

static class Cases {
  static PlayerData Blank(string name) {
    var p = new PlayerData();
    p.filename = name;
    p.version = "1.0.0";
    p.last_save = new DateTime(638461098451234567L, DateTimeKind.Local);
    return p;
  }

  static InventoryItemData Item(string id, int q, float d, string uid) { return new InventoryItemData(id, q, d, uid); }

  public static PlayerData Empty() { return Blank("empty"); }

  // Null texts beside empty ones, where a record holds texts.
  public static PlayerData Nulls() {
    var p = Blank("nulls");
    p.version = null;
    var chest = new InventoryData { type = InventoryType.Storage, uid = "chest" };
    chest.items[0] = Item(null, 1, 0.5f, "a1");
    chest.items[1] = Item("", 2, 0f, null);
    p.inventories["chest"] = chest;
    p.dropped_items["d1"] = new DroppedItemData { uid = "d1", item_id = null, scene = "", quantity = 1 };
    var pc = new PlayerCharacterData();
    pc.levels["farming"] = new PlayerLevelData { id = null };
    pc.pets["p1"] = new PlayerPetData { pet_id = "", uid = null };
    p.player_characters[0] = pc;
    p.unique_strings["none"] = null;
    p.unique_strings["empty"] = "";
    return p;
  }

  public static PlayerData Full() {
    var p = Blank("full");
    p.world_seed = -5;
    p.current_scene = "Farm";
    p.current_entry_index = -1;
    p.day = 17;
    p.day_time = 23.999f;
    p.play_time = 12345.5f;
    p.new_day = false;
    p.master_volume = 0.5f;
    p.music_volume = 0f;
    p.sfx_volume = 1f;
    string farm = "Farm";

    var pc0 = new PlayerCharacterData();
    pc0.player_id = 0;
    pc0.position = new Vector3Data(1.5f, -2f, 3e-40f);
    pc0.gold = 1000;
    pc0.levels["farming"] = new PlayerLevelData { id = "farming", level = 3, xp = 250 };
    pc0.levels["combat"] = new PlayerLevelData { id = "combat" };
    pc0.attributes[AttributeType.Health] = 80f;
    pc0.attributes[AttributeType.Energy] = 12.25f;
    pc0.attributes[AttributeType.Hunger] = 0f;
    pc0.attributes.Remove(AttributeType.Energy);
    pc0.attributes[AttributeType.Heat] = -0.0f;
    pc0.timed_bonus_effects[BonusType.SpeedBoost] = new TimedBonusData { bonus = BonusType.SpeedBoost, time = 2f, value = 1.5f };
    pc0.timed_bonus_effects[BonusType.HealthMax] = new TimedBonusData { bonus = BonusType.HealthMax, time = 0.5f, value = 20f };
    pc0.crafted_count["bread"] = 3;
    pc0.kill_count["wolf"] = 1;
    pc0.kill_count["wolf"] = 2;
    pc0.unlocked_ids["bread"] = true;
    pc0.unlocked_ids["cake"] = false;
    pc0.pets["dog1"] = new PlayerPetData { pet_id = "dog", uid = "dog1" };
    p.player_characters[0] = pc0;
    p.player_characters[3] = new PlayerCharacterData { player_id = 3 };

    var inv = new InventoryData { type = InventoryType.Inventory, uid = "player_0", size = 15 };
    inv.items[0] = Item("hoe", 1, 10f, "h1");
    inv.items[4] = Item("apple", 5, 0.5f, "ap1");
    var equip = new InventoryData { type = InventoryType.Equipment, uid = "player_equip_0" };
    equip.items[10] = inv.items[0];
    var chest = new InventoryData { type = InventoryType.Storage, uid = "chest1" };
    chest.items[0] = Item("seed", 20, 1f, "s1");
    chest.items[1] = Item("seed", 3, 1f, "s2");
    chest.items.Remove(0);
    chest.items[2] = Item("stone", 1, 0f, "st");
    var bag = new InventoryData { type = InventoryType.Bag, uid = "bag1" };
    bag.items[0] = Item("rope", 1, 1f, "r1");
    bag.items.Clear();
    p.inventories["player_0"] = inv;
    p.inventories["player_equip_0"] = equip;
    p.inventories["chest1"] = chest;
    p.inventories["bag1"] = bag;

    foreach (var k in new[] { "a", "b", "c", "d", "e" }) p.unique_ids[k] = k[0] - 'a' + 1;
    p.unique_ids.Remove("b");
    p.unique_ids.Remove("d");
    p.unique_ids["x"] = 24;
    p.unique_ids["y"] = 25;
    p.unique_ids["z"] = 26;

    p.unique_floats["nan"] = float.NaN;
    p.unique_floats["negzero"] = -0.0f;
    p.unique_floats["max"] = float.MaxValue;
    p.unique_floats["tiny"] = float.Epsilon;
    p.unique_floats["third"] = 1f / 3f;
    p.unique_floats["inf"] = float.PositiveInfinity;

    p.unique_strings["greeting"] = "Grüß Gott — こんにちは 🐓";
    p.unique_strings["empty"] = "";
    p.unique_strings["quote"] = "say \"hi\"\n\ttab\\";
    p.unique_strings["farm1"] = farm;
    p.unique_strings["farm2"] = farm;
    p.unique_strings["农场"] = "farm";

    foreach (var k in new[] { "r1", "r2", "r3" }) p.removed_objects[k] = 1;
    p.removed_objects.Remove("r2");
    p.removed_objects["r4"] = 1;
    p.hidden_objects["h1"] = 1;
    p.hidden_objects["h2"] = 0;
    p.hidden_objects["h1"] = 0;

    p.dropped_items["d1"] = new DroppedItemData { uid = "d1", item_id = "apple", scene = farm, pos = new Vector3Data(1, 2, 3), quantity = 4, durability = 0.75f };
    p.dropped_items["d2"] = new DroppedItemData { uid = "d2", item_id = "seed", scene = farm, pos = new Vector3Data(0, 0, 0), quantity = 1, durability = 0f };
    p.built_constructions["b1"] = new BuiltConstructionData { uid = "b1", construction_id = "fence", scene = farm, pos = new Vector3Data(4, 5, 6), rot = new QuaternionData(0, 0.7071068f, 0, 0.7071068f), durability = 99.5f };
    p.sowed_plants["p1"] = new SowedPlantData { uid = "p1", plant_id = "carrot", scene = farm, pos = new Vector3Data(7, 0, 7), rot = new QuaternionData(0, 0, 0, 1), growth_stage = 2 };
    p.trained_characters["c1"] = new TrainedCharacterData { uid = "c1", character_id = "chicken", scene = farm, pos = new Vector3Data(1, 0, 1), rot = new QuaternionData(0, 0, 0, 1) };
    p.spawned_objects["s1"] = new SpawnedData { id = "rock", uid = "s1", scene = "Cave", pos = new Vector3Data(1, 1, 1), rot = new QuaternionData(0, 0, 0, 1), scale = 1.25f };
    p.spawned_objects.Remove("s1");
    var deer = new SceneObjectData { uid = "deer", scene = "Forest", pos = new Vector3Data(9, 9, 9), rot = new QuaternionData(0, 0, 0, 1) };
    p.scene_objects["deer"] = deer;
    p.scene_objects["deer_alias"] = deer;
    return p;
  }

  static uint s;
  static int Next() { s = unchecked(s * 1103515245u + 12345u); return (int)((s >> 16) & 0x7fff); }

  public static PlayerData Many() {
    var p = Blank("many");
    s = 12345;
    for (int i = 0; i < 3000; ++i) {
      string key = "k" + (Next() % 500).ToString(CultureInfo.InvariantCulture);
      if (Next() % 4 == 3) p.unique_ids.Remove(key);
      else p.unique_ids[key] = i;
    }
    for (int i = 0; i < 600; ++i) {
      string key = "i" + (Next() % 200).ToString(CultureInfo.InvariantCulture);
      if (Next() % 5 == 0) { p.dropped_items.Remove(key); continue; }
      p.dropped_items[key] = new DroppedItemData { uid = key, item_id = "item" + (i % 7).ToString(CultureInfo.InvariantCulture), scene = "Farm",
        pos = new Vector3Data((float)i, (float)(-i), 0.5f * (float)i), quantity = i, durability = (float)i / 3f };
    }
    return p;
  }
}

static class Program {
  static void Write(string path, object o) {
    using (var f = File.Create(path)) new BinaryFormatter().Serialize(f, o);
  }
  static object Read(string path) {
    using (var f = File.OpenRead(path)) return new BinaryFormatter().Deserialize(f);
  }
  static void Text(string path, string text) { File.WriteAllText(path, text, new UTF8Encoding(false)); }

  static int Run(string dir) {
    var cases = new Dictionary<string, Func<PlayerData>> { { "empty", Cases.Empty }, { "full", Cases.Full }, { "many", Cases.Many }, { "nulls", Cases.Nulls } };
    foreach (var c in cases) {
      var p = c.Value();
      Write(Path.Combine(dir, "mono_" + c.Key + ".furrowkin"), p);
      Text(Path.Combine(dir, "mono_" + c.Key + ".json"), Dumper.Dump(p));
    }
    foreach (var file in Directory.GetFiles(dir, "ours_*.furrowkin")) {
      string stem = Path.Combine(dir, Path.GetFileNameWithoutExtension(file));
      try {
        Text(stem + ".mono.json", Dumper.Dump(Read(file)));
      } catch (Exception e) {
        Text(stem + ".mono.err", e.ToString());
      }
    }
    return 0;
  }

  static int Bench(string file, int rounds) {
    object record = Read(file);
    double best_read = double.MaxValue, best_write = double.MaxValue;
    long size = 0;
    for (int i = 0; i < rounds; ++i) {
      var watch = System.Diagnostics.Stopwatch.StartNew();
      using (var m = new MemoryStream()) {
        new BinaryFormatter().Serialize(m, record);
        size = m.Length;
        best_write = Math.Min(best_write, watch.Elapsed.TotalMilliseconds);
        m.Position = 0;
        watch.Restart();
        record = new BinaryFormatter().Deserialize(m);
        best_read = Math.Min(best_read, watch.Elapsed.TotalMilliseconds);
      }
    }
    Console.WriteLine(string.Format(CultureInfo.InvariantCulture, "mono write_ms {0:F1} read_ms {1:F1} bytes {2}", best_write, best_read, size));
    return 0;
  }

  // Reads a save and writes it again, flushed to disk: what furrowkin-save copy does.
  static int Copy(string from, string to) {
    object record = Read(from);
    using (var f = new FileStream(to, FileMode.Create, FileAccess.Write)) {
      new BinaryFormatter().Serialize(f, record);
      f.Flush(true);
    }
    return 0;
  }

  static int Main(string[] args) {
    if (args.Length == 2 && args[0] == "run") return Run(args[1]);
    if (args.Length == 3 && args[0] == "copy") return Copy(args[1], args[2]);
    if (args.Length == 3 && args[0] == "bench") return Bench(args[1], int.Parse(args[2], CultureInfo.InvariantCulture));
    Console.Error.WriteLine("usage: Interop.exe run DIR | bench FILE ROUNDS | copy IN OUT");
    return 2;
  }
}
