// The .NET side of bench_progress_roundtrip: times .NET's own binary
// formatter writing and reading back the record in the file it is given,
// and prints the median time of one round trip in nanoseconds.
//   mono dotnet_roundtrip.exe FILE ROUNDS
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable]
public class SavesValuesData {
  public int lanindex;
  public int coins;
  public bool sound;
  public bool rate;
  public int[] progress_ended_levels;
  public List<int>[] indexSolvedWords;
  public List<int>[] smallhint;
  public List<int>[] dopsmall;
  public List<int>[] bighint;
}

// Whatever library the file names for the record, it is this program's class.
sealed class AnyLibrary : SerializationBinder {
  public override Type BindToType(string assemblyName, string typeName) {
    return typeName == "SavesValuesData" ? typeof(SavesValuesData) : null;
  }
}

public static class RoundTrip {
  public static int Main(string[] args) {
    if (args.Length != 2) {
      Console.Error.WriteLine("dotnet_roundtrip FILE ROUNDS");
      return 2;
    }
    int rounds = int.Parse(args[1]);
    var formatter = new BinaryFormatter();
    formatter.Binder = new AnyLibrary();
    SavesValuesData record;
    using (var f = File.OpenRead(args[0])) record = (SavesValuesData)formatter.Deserialize(f);

    var times = new long[rounds];
    var buffer = new MemoryStream(8192);
    // Warm-up: the first rounds compile the formatter's code paths.
    for (int i = 0; i < rounds / 4 + 10; i++) Once(formatter, record, buffer);
    var watch = new Stopwatch();
    for (int i = 0; i < rounds; i++) {
      watch.Restart();
      var back = Once(formatter, record, buffer);
      watch.Stop();
      if (back.coins != record.coins) return 1;
      times[i] = watch.ElapsedTicks;
    }
    Array.Sort(times);
    double ns = times[rounds / 2] * (1e9 / Stopwatch.Frequency);
    Console.Out.WriteLine(((long)ns).ToString());
    return 0;
  }

  static SavesValuesData Once(BinaryFormatter formatter, SavesValuesData record, MemoryStream buffer) {
    buffer.SetLength(0);
    formatter.Serialize(buffer, record);
    buffer.Position = 0;
    return (SavesValuesData)formatter.Deserialize(buffer);
  }
}
